CREATE OR REPLACE PROCEDURE tt_index_a(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM pellador_drop_temp_table('"#a"');
  CREATE TEMPORARY TABLE "#a" (k INT);
  CREATE INDEX ix_k_a ON "#a" (k);
  INSERT INTO "#a" (k) SELECT k FROM tt_index_src;
  OPEN cur FOR SELECT COUNT(*) AS n FROM "#a";
END;
$$ LANGUAGE plpgsql;
