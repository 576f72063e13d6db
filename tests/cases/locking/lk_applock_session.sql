-- note: sp_getapplock with @LockOwner = 'Session' holds the lock past the end of the transaction, until sp_releaseapplock frees it (0; -999 when it is not held); a wait that closes a cycle gives -3 to the session chosen as the deadlock's victim, and the other one gets the lock after its wait (1)
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- call: SET client_min_messages = error;
-- call: CALL lk_applock_session('Batch', 'Exclusive', 0, 0);
-- call: SELECT dblink_connect('lk_as', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT * FROM dblink('lk_as', 'CALL lk_applock_session(''Batch'', ''Shared'', 0, 0)') AS r(status INT);
-- call: CALL lk_applock_session('Batch', NULL, NULL, 1);
-- call: CALL lk_applock_session('Batch', NULL, NULL, 1);
-- call: SELECT * FROM dblink('lk_as', 'CALL lk_applock_session(''Batch'', ''Shared'', 0, 0)') AS r(status INT);
-- call: SELECT * FROM dblink('lk_as', 'CALL lk_applock_session(''Batch'', NULL, NULL, 1)') AS r(status INT);
-- call: CALL lk_applock_session('A', 'Exclusive', 0, 0);
-- call: SELECT * FROM dblink('lk_as', 'CALL lk_applock_session(''B'', ''Exclusive'', 0, 0)') AS r(status INT);
-- call: SELECT dblink_send_query('lk_as', 'CALL lk_applock_session(''A'', ''Exclusive'', -1, 0)');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: SET deadlock_timeout = '100ms';
-- call: CALL lk_applock_session('B', 'Shared', -1, 0);
-- call: CALL lk_applock_session('A', NULL, NULL, 1);
-- call: SELECT * FROM dblink_get_result('lk_as') AS r(status INT);
-- call: SELECT dblink_disconnect('lk_as');
-- result: 0
-- result: OK
-- result: -1
-- result: 0
-- result: -999
-- result: 0
-- result: 0
-- result: 0
-- result: 0
-- result: 1
-- result: -3
-- result: 0
-- result: 1
-- result: OK
CREATE PROCEDURE lk_applock_session @name NVARCHAR(255), @mode VARCHAR(32), @timeout INT, @release INT AS
BEGIN
  DECLARE @r INT
  IF @release = 1
    EXEC @r = sp_releaseapplock @Resource = @name, @LockOwner = 'Session'
  ELSE
    EXEC @r = sp_getapplock @name, @mode, 'Session', @timeout
  RETURN @r
END
