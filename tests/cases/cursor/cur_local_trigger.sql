-- note: A trigger's LOCAL cursor that reads only the first inserted row and is never closed: two INSERTs in one transaction each fire it.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_lt_items; DROP TABLE IF EXISTS cur_lt_log;
-- fixture: CREATE TABLE cur_lt_items (v INT); CREATE TABLE cur_lt_log (v INT);
-- call: BEGIN;
-- call: INSERT INTO cur_lt_items VALUES (4), (1);
-- call: INSERT INTO cur_lt_items VALUES (7);
-- call: SELECT string_agg(v::text, ',' ORDER BY v) FROM cur_lt_log;
-- call: COMMIT;
-- result: 1,7
CREATE TRIGGER cur_local_trigger ON cur_lt_items AFTER INSERT AS
BEGIN
  DECLARE @v INT
  DECLARE c CURSOR LOCAL FOR SELECT v FROM inserted ORDER BY v
  OPEN c
  FETCH NEXT FROM c INTO @v
  INSERT INTO cur_lt_log VALUES (@v)
END
