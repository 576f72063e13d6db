-- note: a rowversion column filled by the support file's trigger changes on every INSERT and UPDATE of its row, so that a save that names the version it read is refused once another user saved: the second session read the same version, waits for the first one's save and, once it commits, finds the row changed (0 rows, the error), and its edit is not written over the first; a column that kept its value would accept both saves and lose the first edit. Another row's save with its own version goes through
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_rv_docs;
-- fixture: CREATE TABLE lk_rv_docs (doc_id INT PRIMARY KEY, body VARCHAR(100), row_ver BYTEA);
-- fixture: CREATE TRIGGER lk_rv_docs_row_ver BEFORE INSERT OR UPDATE ON lk_rv_docs FOR EACH ROW EXECUTE FUNCTION pellador_rowversion('row_ver');
-- fixture: INSERT INTO lk_rv_docs (doc_id, body) VALUES (1, 'first'), (2, 'second');
-- call: SET client_min_messages = warning;
-- call: SELECT count(*) FROM lk_rv_docs WHERE octet_length(row_ver) = 8 AND row_ver > '\x0000000000000000';
-- call: SELECT row_ver AS v1 FROM lk_rv_docs WHERE doc_id = 1 \gset
-- call: SELECT row_ver AS v2 FROM lk_rv_docs WHERE doc_id = 2 \gset
-- call: BEGIN;
-- call: CALL lk_rowversion_save(1, 'edit of a', :'v1');
-- call: SELECT dblink_connect('lk_rv', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_send_query('lk_rv', format('CALL lk_rowversion_save(1, %L, %L)', 'edit of b', :'v1'));
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_rv', false) AS r(status TEXT);
-- call: SELECT split_part(dblink_error_message('lk_rv'), E'\n', 1);
-- call: SELECT dblink_disconnect('lk_rv');
-- call: CALL lk_rowversion_save(2, 'edit of c', :'v2');
-- call: SELECT string_agg(doc_id || ':' || body || ':' || (row_ver > :'v1'), ',' ORDER BY doc_id) FROM lk_rv_docs;
-- result: 2
-- result: OK
-- result: 1
-- result: ERROR:  Row was changed by another user
-- result: OK
-- result: 1:edit of a:true,2:edit of c:true
CREATE PROCEDURE lk_rowversion_save @doc_id INT, @body NVARCHAR(100), @row_ver ROWVERSION AS
BEGIN
  SET NOCOUNT ON
  UPDATE dbo.lk_rv_docs SET body = @body WHERE doc_id = @doc_id AND row_ver = @row_ver
  IF @@ROWCOUNT = 0 RAISERROR('Row was changed by another user', 16, 1)
END
