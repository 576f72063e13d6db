CREATE OR REPLACE PROCEDURE fs_ident_current ( INOUT vout VARCHAR(30) DEFAULT NULL) AS $$
  DECLARE v_before INT = IDENT_CURRENT('fs_ident_t');
BEGIN
  vout := CAST(vout AS VARCHAR(30));
  INSERT INTO fs_ident_t (v) VALUES (1), (2), (3);
  vout := CAST(pellador_fit_text(v_before, 10, 'varchar') AS VARCHAR(10)) || '-' || CAST(IDENT_CURRENT('fs_ident_t') AS VARCHAR(10)) || '-'
    || CASE WHEN IDENT_CURRENT('fs_ident_none') IS NULL THEN 't' ELSE 'f' END;
END;
$$ LANGUAGE plpgsql;
