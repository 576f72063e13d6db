-- note: a queue's "retain fetched" dequeue, an UPDATE of a TOP (1) common table WITH (ROWLOCK, READPAST, UPDLOCK) with OUTPUT deleted.col INTO @output: the rows as they were come from the common table's own rows (the status read, ready, not the new fetched), and a second session skips the job the first one holds and takes the next one
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_dr_queue;
-- fixture: CREATE TABLE lk_dr_queue (msg_id INT PRIMARY KEY, status VARCHAR(10), tries INT);
-- fixture: INSERT INTO lk_dr_queue VALUES (1, 'ready', 0), (2, 'retry', 2), (3, 'ready', 0);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_dequeue_retain('a_msg');
-- call: FETCH ALL FROM a_msg;
-- call: SELECT dblink_connect('lk_dr', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_dr', 'SET lock_timeout = ''5s''');
-- call: SELECT dblink_exec('lk_dr', 'BEGIN');
-- call: SELECT * FROM dblink('lk_dr', 'CALL lk_dequeue_retain(''b_msg'')') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_dr', 'FETCH ALL FROM b_msg') AS r(msg_id INT, status VARCHAR(10), tries INT);
-- call: SELECT dblink_exec('lk_dr', 'COMMIT');
-- call: SELECT dblink_disconnect('lk_dr');
-- call: COMMIT;
-- call: SELECT string_agg(msg_id || ':' || status || ':' || tries, ',' ORDER BY msg_id) FROM lk_dr_queue;
-- result: a_msg
-- result: 1|ready|0
-- result: OK
-- result: SET
-- result: BEGIN
-- result: b_msg
-- result: 2|retry|2
-- result: COMMIT
-- result: OK
-- result: 1:fetched:1,2:fetched:3,3:ready:0
CREATE PROCEDURE lk_dequeue_retain AS
BEGIN
  SET NOCOUNT ON
  DECLARE @output TABLE (msg_id INT, status VARCHAR(10), tries INT)
  ;WITH q AS (SELECT TOP (1) * FROM dbo.lk_dr_queue WITH (ROWLOCK, READPAST, UPDLOCK)
              WHERE status IN ('ready', 'retry') ORDER BY msg_id)
  UPDATE q SET status = 'fetched', tries = tries + 1 OUTPUT deleted.msg_id, deleted.status, deleted.tries INTO @output
  SELECT msg_id, status, tries FROM @output
END
