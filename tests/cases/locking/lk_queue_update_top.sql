-- note: a queue's UPDATE TOP (1) ... OUTPUT inserted.job_id WHERE status = 'ready' gives each caller a job. The second session waits for the job the first one holds and, once the first commits, takes the next ready job (3) where a sub-query that picks the row by its address without locking it meets the changed row no more and gives no job; with READPAST the third session skips the held job at once and takes job 2, where it would wait for job 1 and time out
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_qt_jobs;
-- fixture: CREATE TABLE lk_qt_jobs (job_id INT PRIMARY KEY, status VARCHAR(10), taken_by INT);
-- fixture: INSERT INTO lk_qt_jobs VALUES (1, 'ready', NULL), (2, 'ready', NULL), (3, 'ready', NULL), (4, 'ready', NULL);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_queue_update_top(1, 0, 'a_jobs');
-- call: FETCH ALL FROM a_jobs;
-- call: SELECT dblink_connect('lk_qt_b', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_qt_b', 'BEGIN');
-- call: SELECT dblink_send_query('lk_qt_b', 'CALL lk_queue_update_top(2, 0, ''b_jobs'')');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: SELECT dblink_connect('lk_qt_c', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_qt_c', 'SET lock_timeout = ''5s''');
-- call: SELECT dblink_exec('lk_qt_c', 'BEGIN');
-- call: SELECT * FROM dblink('lk_qt_c', 'CALL lk_queue_update_top(3, 1, ''c_jobs'')') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_qt_c', 'FETCH ALL FROM c_jobs') AS r(job_id INT);
-- call: SELECT dblink_exec('lk_qt_c', 'COMMIT');
-- call: SELECT dblink_disconnect('lk_qt_c');
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_qt_b') AS r(cur TEXT);
-- call: SELECT * FROM dblink_get_result('lk_qt_b') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_qt_b', 'FETCH ALL FROM b_jobs') AS r(job_id INT);
-- call: SELECT dblink_exec('lk_qt_b', 'COMMIT');
-- call: SELECT dblink_disconnect('lk_qt_b');
-- call: SELECT string_agg(job_id || ':' || status || ':' || COALESCE(taken_by, 0), ',' ORDER BY job_id) FROM lk_qt_jobs;
-- result: a_jobs
-- result: 1
-- result: OK
-- result: BEGIN
-- result: 1
-- result: OK
-- result: SET
-- result: BEGIN
-- result: c_jobs
-- result: 2
-- result: COMMIT
-- result: OK
-- result: b_jobs
-- result: 3
-- result: COMMIT
-- result: OK
-- result: 1:taken:1,2:taken:3,3:taken:2,4:ready:0
CREATE PROCEDURE lk_queue_update_top @worker INT, @past INT AS
BEGIN
  SET NOCOUNT ON
  IF @past = 1
    UPDATE TOP (1) dbo.lk_qt_jobs WITH (READPAST) SET status = 'taken', taken_by = @worker
    OUTPUT inserted.job_id WHERE status = 'ready'
  ELSE
    UPDATE TOP (1) dbo.lk_qt_jobs SET status = 'taken', taken_by = @worker
    OUTPUT inserted.job_id WHERE status = 'ready'
END
