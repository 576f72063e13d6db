CREATE OR REPLACE PROCEDURE out_rows_twice ( vname VARCHAR(20), INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH o AS (INSERT INTO out_rt_items (name) VALUES (vname) RETURNING id, name) SELECT * FROM o; OPEN cur FOR SELECT * FROM "cur$output";
END;
$$ LANGUAGE plpgsql;
