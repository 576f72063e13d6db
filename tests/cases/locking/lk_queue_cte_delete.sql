-- note: the other queue forms give each caller its rows too: an UPDATE of a TOP (1) common table holds job 1; a DELETE TOP (2) that waits for it takes, once the first session commits, the next two ready jobs (3 and 4), past job 2, which a DELETE of a TOP (1) common table WITH (READPAST) took meanwhile without waiting; rows picked by their address without a lock would leave the waiting DELETE one job or none, and the READPAST one would wait for job 1 and time out
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_qc_jobs;
-- fixture: CREATE TABLE lk_qc_jobs (job_id INT PRIMARY KEY, status VARCHAR(10), taken_by INT);
-- fixture: INSERT INTO lk_qc_jobs VALUES (1, 'ready', NULL), (2, 'ready', NULL), (3, 'ready', NULL), (4, 'ready', NULL), (5, 'ready', NULL);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_queue_cte_delete(1, 1, 'a_jobs');
-- call: FETCH ALL FROM a_jobs;
-- call: SELECT dblink_connect('lk_qc_b', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_qc_b', 'BEGIN');
-- call: SELECT dblink_send_query('lk_qc_b', 'CALL lk_queue_cte_delete(3, 2, ''b_jobs'')');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: SELECT dblink_connect('lk_qc_c', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_qc_c', 'SET lock_timeout = ''5s''');
-- call: SELECT dblink_exec('lk_qc_c', 'BEGIN');
-- call: SELECT * FROM dblink('lk_qc_c', 'CALL lk_queue_cte_delete(2, 3, ''c_jobs'')') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_qc_c', 'FETCH ALL FROM c_jobs') AS r(job_id INT);
-- call: SELECT dblink_exec('lk_qc_c', 'COMMIT');
-- call: SELECT dblink_disconnect('lk_qc_c');
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_qc_b') AS r(cur TEXT);
-- call: SELECT * FROM dblink_get_result('lk_qc_b') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_qc_b', 'FETCH ALL FROM b_jobs') AS r(job_id INT) ORDER BY job_id;
-- call: SELECT dblink_exec('lk_qc_b', 'COMMIT');
-- call: SELECT dblink_disconnect('lk_qc_b');
-- call: SELECT string_agg(job_id || ':' || status || ':' || COALESCE(taken_by, 0), ',' ORDER BY job_id) FROM lk_qc_jobs;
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
-- result: 4
-- result: COMMIT
-- result: OK
-- result: 1:taken:1,5:ready:0
CREATE PROCEDURE lk_queue_cte_delete @kind INT, @worker INT AS
BEGIN
  SET NOCOUNT ON
  IF @kind = 1
  BEGIN
    ;WITH q AS (SELECT TOP (1) * FROM dbo.lk_qc_jobs WHERE status = 'ready' ORDER BY job_id)
    UPDATE q SET status = 'taken', taken_by = @worker OUTPUT inserted.job_id
  END
  ELSE IF @kind = 2
  BEGIN
    ;WITH q AS (SELECT TOP (1) job_id, status FROM dbo.lk_qc_jobs WITH (READPAST) WHERE status = 'ready' ORDER BY job_id)
    DELETE FROM q OUTPUT deleted.job_id
  END
  ELSE
    DELETE TOP (2) FROM dbo.lk_qc_jobs OUTPUT deleted.job_id WHERE status = 'ready'
END
