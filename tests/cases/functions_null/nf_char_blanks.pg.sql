CREATE OR REPLACE PROCEDURE nf_char_blanks ( vid INT, vc CHAR(5), INOUT vs VARCHAR(30) DEFAULT NULL) AS $$
BEGIN
  vc := CAST(vc AS CHAR(5));
  vs := CAST(vs AS VARCHAR(30));
  vs := RPAD(COALESCE(CAST(pellador_fit_text(vid, 4, 'char') AS char(4)), ''), 4) || '|' || COALESCE(RPAD(vc, 5), 'x') || '|' || RPAD(COALESCE(vc, ''), 5) || '|';
END;
$$ LANGUAGE plpgsql;
