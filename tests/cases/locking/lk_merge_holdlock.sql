-- note: MERGE ... WITH (HOLDLOCK) AS t USING (SELECT @name AS name) AS s ON t.name = s.name WHEN MATCHED THEN UPDATE WHEN NOT MATCHED THEN INSERT locks the key its source gives first: a second session that upserts the same new name waits for the first one's insert and, once it commits, counts it (2) where a MERGE without the lock would insert the name again and fail on the duplicate key; another name does not wait
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_mh_hits;
-- fixture: CREATE TABLE lk_mh_hits (name VARCHAR(20) PRIMARY KEY, hits INT);
-- fixture: INSERT INTO lk_mh_hits VALUES ('home', 5);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_merge_holdlock('news');
-- call: SELECT dblink_connect('lk_mh', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_mh', 'SET lock_timeout = ''5s''');
-- call: SELECT dblink_exec('lk_mh', 'CALL lk_merge_holdlock(''home'')');
-- call: SELECT dblink_send_query('lk_mh', 'CALL lk_merge_holdlock(''news'')');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_mh') AS r(status TEXT);
-- call: SELECT dblink_disconnect('lk_mh');
-- call: SELECT string_agg(name || ':' || hits, ',' ORDER BY name) FROM lk_mh_hits;
-- result: OK
-- result: SET
-- result: CALL
-- result: 1
-- result: CALL
-- result: OK
-- result: home:6,news:2
CREATE PROCEDURE lk_merge_holdlock @name VARCHAR(20) AS
BEGIN
  SET NOCOUNT ON
  MERGE dbo.lk_mh_hits WITH (HOLDLOCK) AS t
  USING (SELECT @name AS name) AS s ON t.name = s.name
  WHEN MATCHED THEN UPDATE SET hits = t.hits + 1
  WHEN NOT MATCHED THEN INSERT (name, hits) VALUES (s.name, 1);
END
