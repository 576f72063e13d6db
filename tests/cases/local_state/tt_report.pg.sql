CREATE OR REPLACE PROCEDURE lv_report ( vmin INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM pellador_drop_temp_table('"#r"');
  CREATE TEMPORARY TABLE "#r" AS SELECT id, name FROM lv_src WHERE id > vmin;
  OPEN cur FOR SELECT id, name FROM "#r" ORDER BY id NULLS FIRST;
  PERFORM pellador_drop_temp_table('"#r"');
END;
$$ LANGUAGE plpgsql;
