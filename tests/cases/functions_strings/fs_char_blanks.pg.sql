CREATE OR REPLACE  FUNCTION fs_char_blanks(vs VARCHAR(50)) RETURNS VARCHAR(100) AS $$
  DECLARE v_sep CHAR(1) = ' '; v_pos INT = 1; v_words INT = 1; v_pad CHAR(3) = 'x';
BEGIN
  vs := CAST(vs AS VARCHAR(50));
  WHILE COALESCE(NULLIF(STRPOS(SUBSTR(vs, GREATEST(v_pos, 1)), RPAD(v_sep, 1)), 0) + GREATEST(v_pos, 1) - 1, 0) > 0 AND v_words < 10
  LOOP
    v_words := v_words + 1;
    v_pos := COALESCE(NULLIF(STRPOS(SUBSTR(vs, GREATEST(v_pos, 1)), RPAD(v_sep, 1)), 0) + GREATEST(v_pos, 1) - 1, 0) + 1;
  END LOOP;
  RETURN CAST(CAST(pellador_fit_text(v_words, 5, 'varchar') AS VARCHAR(5)) || ';' || REPLACE(vs, RPAD(v_sep, 1), '') || ';' || CAST(POSITION(RPAD(v_sep, 1) IN  vs) AS VARCHAR(5))
    || ';[' || SUBSTRING(RPAD(v_pad, 3), 1, 3) || '];[' || LEFT(RPAD(v_pad, 3), 2) || '];[' || RIGHT(RPAD(v_pad, 3), 1) || '];'
    || CAST(PATINDEX('%x %', RPAD(v_pad, 3)) AS VARCHAR(5)) || ';[' || LTRIM(RPAD(v_pad, 3)) || ']' AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
