-- note: ALTER TRIGGER converts as CREATE OR ALTER TRIGGER does
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS t_alter_tab (id INT);
-- fixture: CREATE TABLE IF NOT EXISTS t_alter_log (id INT);
-- fixture: TRUNCATE t_alter_log;
-- call: INSERT INTO t_alter_tab VALUES (7);
-- call: SELECT count(*) FROM t_alter_log;
-- result: 1
ALTER TRIGGER t_alter ON t_alter_tab AFTER INSERT AS
BEGIN
  INSERT INTO t_alter_log (id) VALUES (1)
END
