-- note: SELECT ... WITH (UPDLOCK) locks the row it reads until the transaction ends: two sessions that count a failed login at once count 2, not 1 (a second session waits for the first, then reads its count)
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_login_failures;
-- fixture: CREATE TABLE lk_login_failures (user_id INT PRIMARY KEY, fail_count INT);
-- fixture: INSERT INTO lk_login_failures VALUES (7, 0), (8, 5);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_updlock_counter(7);
-- call: SELECT dblink_connect('lk_other', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_send_query('lk_other', 'CALL lk_updlock_counter(7)');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT status FROM dblink_get_result('lk_other') AS r(status TEXT);
-- call: SELECT dblink_disconnect('lk_other');
-- call: SELECT user_id, fail_count FROM lk_login_failures ORDER BY user_id;
-- result: OK
-- result: 1
-- result: CALL
-- result: OK
-- result: 7|2
-- result: 8|5
CREATE PROCEDURE lk_updlock_counter @user_id INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @n INT
  SELECT @n = f.fail_count FROM dbo.lk_login_failures f WITH (UPDLOCK, ROWLOCK) WHERE f.user_id = @user_id
  UPDATE dbo.lk_login_failures SET fail_count = @n + 1 WHERE user_id = @user_id
END
