CREATE OR REPLACE PROCEDURE tt_index_b(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM pellador_drop_temp_table('"#b"');
  CREATE TEMPORARY TABLE "#b" (k INT);
  CREATE INDEX ix_k_b ON "#b" (k);
  INSERT INTO "#b" (k) SELECT k FROM tt_index_src WHERE k > 1;
  DROP INDEX ix_k_b;
  CREATE INDEX ix_k_b ON "#b" (k);
  DROP INDEX ix_k_b;
  OPEN cur FOR SELECT COUNT(*) AS n, MIN(k) - 1 AS m FROM "#b";
END;
$$ LANGUAGE plpgsql;
