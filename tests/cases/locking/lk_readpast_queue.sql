-- note: SELECT TOP 1 ... WITH (UPDLOCK, READPAST) takes the first queue row no other transaction holds: while the first session holds row 1 in its open transaction, the second session, through dblink with a lock timeout, skips it and takes row 2 at once, where a FOR UPDATE without SKIP LOCKED waits for row 1 and times out
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_rp_queue;
-- fixture: CREATE TABLE lk_rp_queue (id INT PRIMARY KEY, taken_by VARCHAR(10));
-- fixture: INSERT INTO lk_rp_queue VALUES (1, NULL), (2, NULL), (3, NULL);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_readpast_queue('a');
-- call: SELECT dblink_connect('lk_rp', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_rp', 'SET lock_timeout = ''5s''');
-- call: SELECT dblink_exec('lk_rp', 'CALL lk_readpast_queue(''b'')');
-- call: SELECT dblink_disconnect('lk_rp');
-- call: COMMIT;
-- call: SELECT id || ':' || COALESCE(taken_by, '-') FROM lk_rp_queue ORDER BY id;
-- result: OK
-- result: SET
-- result: CALL
-- result: OK
-- result: 1:a
-- result: 2:b
-- result: 3:-
CREATE PROCEDURE lk_readpast_queue @worker VARCHAR(10) AS
BEGIN
  SET NOCOUNT ON
  DECLARE @id INT
  SELECT TOP 1 @id = id FROM dbo.lk_rp_queue WITH (UPDLOCK, READPAST) WHERE taken_by IS NULL ORDER BY id
  UPDATE dbo.lk_rp_queue SET taken_by = @worker WHERE id = @id
END
