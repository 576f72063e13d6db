-- note: UPDATE ... SET n = n + 1 OUTPUT deleted.n, inserted.n INTO @t loses no increment: the row is locked first, so that a second session waits for the first one's update and, once it commits, counts on from it (1 to 2) and returns that step, where a join of the rows as they were by address would meet the changed row no more: the second call would change nothing, return no row and leave the counter at 1
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_co_counters;
-- fixture: CREATE TABLE lk_co_counters (name VARCHAR(20) PRIMARY KEY, n INT);
-- fixture: INSERT INTO lk_co_counters VALUES ('orders', 0), ('other', 7);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_counter_output('orders', 'a_steps');
-- call: FETCH ALL FROM a_steps;
-- call: SELECT dblink_connect('lk_co', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_co', 'BEGIN');
-- call: SELECT dblink_send_query('lk_co', 'CALL lk_counter_output(''orders'', ''b_steps'')');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_co') AS r(cur TEXT);
-- call: SELECT * FROM dblink_get_result('lk_co') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_co', 'FETCH ALL FROM b_steps') AS r(old_n INT, new_n INT);
-- call: SELECT dblink_exec('lk_co', 'COMMIT');
-- call: SELECT dblink_disconnect('lk_co');
-- call: SELECT string_agg(name || ':' || n, ',' ORDER BY name) FROM lk_co_counters;
-- result: a_steps
-- result: 0|1
-- result: OK
-- result: BEGIN
-- result: 1
-- result: b_steps
-- result: 1|2
-- result: COMMIT
-- result: OK
-- result: orders:2,other:7
CREATE PROCEDURE lk_counter_output @name VARCHAR(20) AS
BEGIN
  SET NOCOUNT ON
  DECLARE @t TABLE (old_n INT, new_n INT)
  UPDATE dbo.lk_co_counters SET n = n + 1 OUTPUT deleted.n, inserted.n INTO @t WHERE name = @name
  SELECT old_n, new_n FROM @t
END
