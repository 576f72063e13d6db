-- note: a NULL argument of a formatted RAISERROR message prints (null), as SQL Server prints it
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS re_null_seen;
-- fixture: CREATE TABLE re_null_seen (id SERIAL, msg VARCHAR(200));
-- call: SET client_min_messages = warning;
-- call: DO $$ BEGIN CALL re_null_argument(NULL); EXCEPTION WHEN OTHERS THEN INSERT INTO re_null_seen (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_null_argument(7); EXCEPTION WHEN OTHERS THEN INSERT INTO re_null_seen (msg) VALUES (SQLERRM); END $$;
-- call: SELECT msg FROM re_null_seen ORDER BY id;
-- result: [ (null)] [(null)]
-- result: [      7] [7]
CREATE PROCEDURE re_null_argument @n INT AS
BEGIN
  RAISERROR('[%7d] [%s]', 16, 1, @n, @n)
END
