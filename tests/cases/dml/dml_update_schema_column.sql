-- note: UPDATE whose SET column is named with its schema and table takes the column: dbo.T.col is col of the target.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS dusc_task; DROP TABLE IF EXISTS dusc_src; CREATE TABLE dusc_task (id INT, title VARCHAR(20)); CREATE TABLE dusc_src (id INT, title VARCHAR(20));
-- call: DELETE FROM dusc_task; DELETE FROM dusc_src; INSERT INTO dusc_task VALUES (1, 'a'), (2, 'b'); INSERT INTO dusc_src VALUES (2, 'z');
-- call: CALL dusc_copy(); SELECT string_agg(id || ':' || title, ',' ORDER BY id) FROM dusc_task;
-- result: 1:a,2:z
CREATE PROCEDURE dbo.dusc_copy AS
BEGIN
  UPDATE dbo.dusc_task SET dbo.dusc_task.title = s.title FROM dbo.dusc_src s WHERE s.id = dbo.dusc_task.id
END
