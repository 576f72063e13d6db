CREATE OR REPLACE  FUNCTION tn_nchar (vcode INT) RETURNS VARCHAR(20) AS $$
  DECLARE v_crlf VARCHAR(2); v_tab CHAR(1);
BEGIN
  v_crlf := CHR(13) || CHR(10);
  v_tab := chr(9);
  RETURN CHR(vcode) || CHR(vcode + 1) || '|'
    || CASE WHEN v_crlf = CHR(13) || CHR(10) AND v_tab = CHR(9) THEN 't' ELSE 'f' END;
END;
$$ LANGUAGE plpgsql;
 
