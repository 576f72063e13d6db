CREATE OR REPLACE PROCEDURE rst_truncate(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM pellador_drop_temp_table('"#work"');
  CREATE TEMPORARY TABLE "#work" (n INT);
  INSERT INTO "#work" (n) SELECT COUNT(*) FROM rst_batch;
  OPEN cur FOR SELECT id, item FROM rst_batch ORDER BY id NULLS FIRST;
  OPEN cur2 FOR SELECT n FROM "#work";
  DELETE FROM rst_batch; PERFORM pellador_restart_identity('rst_batch');
  DELETE FROM "#work"; PERFORM pellador_restart_identity('"#work"');
  INSERT INTO rst_batch (item) VALUES ('c');
  OPEN cur3 FOR SELECT id, item FROM rst_batch;
END;
$$ LANGUAGE plpgsql;
