CREATE OR REPLACE PROCEDURE ty_pass_table_variable ( INOUT vout VARCHAR(20) DEFAULT NULL) AS $$
  DECLARE v_first INT; v_second INT;
BEGIN
  vout := CAST(vout AS VARCHAR(20));
  DROP TABLE IF EXISTS "ty_pass_table_variable@r";
  CREATE TEMPORARY TABLE "ty_pass_table_variable@r" OF ty_pass_rows;
  INSERT INTO "ty_pass_table_variable@r" (id, qty) VALUES (1, 3), (2, 2);
  CALL ty_pass_callee(pellador_table_rows('"ty_pass_table_variable@r"', NULL::ty_pass_rows), v_first);
  INSERT INTO "ty_pass_table_variable@r" (id, qty) VALUES (3, 3);
  CALL ty_pass_callee(vrows => pellador_table_rows('"ty_pass_table_variable@r"', NULL::ty_pass_rows), vtotal => v_second);
  vout := CAST(CAST(pellador_fit_text(v_first, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_second, 10, 'varchar') AS VARCHAR(10)) AS VARCHAR(20));
END;
$$ LANGUAGE plpgsql;
