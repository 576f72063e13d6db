CREATE OR REPLACE PROCEDURE ob_proc_index ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "#work";
  CREATE TEMPORARY TABLE "#work" (id INT, v INT);
  CREATE INDEX ix_work_v_work ON "#work" (v) INCLUDE (id);
  INSERT INTO "#work" (id, v) VALUES (1, 10);
  SELECT COUNT(*) INTO vn FROM "#work" WHERE v = 10;
  DROP TABLE IF EXISTS "#work";
END;
$$ LANGUAGE plpgsql;
