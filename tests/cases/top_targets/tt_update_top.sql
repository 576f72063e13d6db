-- note: UPDATE TOP (n) with a table hint changes n rows; a SET column loses the table's name.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_job;
-- fixture: CREATE TABLE tt_job (id INT, done INT);
-- fixture: INSERT INTO tt_job SELECT g, 0 FROM generate_series(1, 10) g;
-- call: CALL tt_update_top(3);
-- call: SELECT count(*) FROM tt_job WHERE done = 1;
-- call: CALL tt_update_top(20);
-- call: SELECT count(*) FROM tt_job WHERE done = 1;
-- result: 3
-- result: 10
CREATE PROCEDURE tt_update_top @n INT AS
BEGIN
  UPDATE TOP (@n) tt_job WITH (ROWLOCK) SET tt_job.done = 1 WHERE done = 0
END
