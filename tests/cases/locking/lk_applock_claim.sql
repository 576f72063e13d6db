-- note: sp_getapplock takes an exclusive application lock held to the end of the transaction: a second session that asks with no wait gets -1, one that asks for 'job' gets it (names are case-sensitive), and one that waits gets the lock with 1 once the first commits; a conversion that ignored the lock would give 0 to all and count 4 claims
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_al_owner, lk_al_log;
-- fixture: CREATE TABLE lk_al_owner (name VARCHAR(255), owner INT, claims INT);
-- fixture: CREATE TABLE lk_al_log (who INT, code INT);
-- fixture: INSERT INTO lk_al_owner VALUES ('Job', 0, 0), ('job', 0, 0);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_applock_claim('Job', 0, 1);
-- call: SELECT dblink_connect('lk_al', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT * FROM dblink('lk_al', 'CALL lk_applock_claim(''Job'', 0, 2)') AS r(status INT);
-- call: SELECT * FROM dblink('lk_al', 'CALL lk_applock_claim(''job'', 0, 3)') AS r(status INT);
-- call: SELECT dblink_send_query('lk_al', 'CALL lk_applock_claim(''Job'', -1, 4)');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_al') AS r(status INT);
-- call: SELECT dblink_disconnect('lk_al');
-- call: SELECT string_agg(who || ':' || code, ',' ORDER BY who) FROM lk_al_log;
-- call: SELECT string_agg(name || ':' || owner || ':' || claims, ',' ORDER BY name COLLATE "C") FROM lk_al_owner;
-- result: 0
-- result: OK
-- result: -1
-- result: 0
-- result: 1
-- result: 1
-- result: OK
-- result: 1:0,2:-1,3:0,4:1
-- result: Job:4:2,job:3:1
CREATE PROCEDURE lk_applock_claim @name NVARCHAR(255), @timeout INT, @who INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @r INT
  BEGIN TRANSACTION
  EXEC @r = sys.sp_getapplock @Resource = @name, @LockMode = 'Exclusive', @LockOwner = 'Transaction',
                              @LockTimeout = @timeout
  IF @r >= 0
    UPDATE dbo.lk_al_owner SET owner = @who, claims = claims + 1 WHERE name = @name
  INSERT INTO dbo.lk_al_log (who, code) VALUES (@who, @r)
  COMMIT TRANSACTION
  RETURN @r
END
