CREATE OR REPLACE  FUNCTION fs_char_codes (vs VARCHAR(20)) RETURNS VARCHAR(100) AS $$
  DECLARE v_crlf VARCHAR(2);
BEGIN
  v_crlf := CHR(13) || CHR(10);
  RETURN CONCAT(vs, '-', ASCII(vs)) || CHR(ASCII(vs) + 1) || '|'
    || CAST(ASCII(LEFT(v_crlf, 1)) AS VARCHAR(5)) || ',' || CAST(ASCII(RIGHT(v_crlf, 1)) AS VARCHAR(5));
END;
$$ LANGUAGE plpgsql;
 
