-- note: IF NOT EXISTS (SELECT ... WITH (UPDLOCK, HOLDLOCK) WHERE name = @name) INSERT ... ELSE UPDATE ... locks the key it checks before the IF: a second session that creates the same new application waits for the first one and, once it commits, finds it and updates it (2 calls, its id kept) where the check would find no row to lock and insert the name twice, failing on the duplicate key; another name does not wait
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_uh_apps;
-- fixture: CREATE TABLE lk_uh_apps (app_id SERIAL, name VARCHAR(50) PRIMARY KEY, calls INT);
-- fixture: INSERT INTO lk_uh_apps (name, calls) VALUES ('/', 3);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_upsert_holdlock('/shop');
-- call: SELECT dblink_connect('lk_uh', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_uh', 'SET lock_timeout = ''5s''');
-- call: SELECT * FROM dblink('lk_uh', 'CALL lk_upsert_holdlock(''/'')') AS r(app_id INT);
-- call: SELECT dblink_send_query('lk_uh', 'CALL lk_upsert_holdlock(''/shop'')');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_uh') AS r(app_id INT);
-- call: SELECT dblink_disconnect('lk_uh');
-- call: SELECT string_agg(app_id || ':' || name || ':' || calls, ',' ORDER BY app_id) FROM lk_uh_apps;
-- result: 2
-- result: OK
-- result: SET
-- result: 1
-- result: 1
-- result: 2
-- result: OK
-- result: 1:/:4,2:/shop:2
CREATE PROCEDURE lk_upsert_holdlock @name NVARCHAR(50), @app_id INT = NULL OUTPUT AS
BEGIN
  SET NOCOUNT ON
  BEGIN TRANSACTION
  IF NOT EXISTS (SELECT 1 FROM dbo.lk_uh_apps WITH (UPDLOCK, HOLDLOCK) WHERE name = @name)
    INSERT INTO dbo.lk_uh_apps (name, calls) VALUES (@name, 1)
  ELSE
    UPDATE dbo.lk_uh_apps SET calls = calls + 1 WHERE name = @name
  SELECT @app_id = app_id FROM dbo.lk_uh_apps WHERE name = @name
  COMMIT TRANSACTION
END
