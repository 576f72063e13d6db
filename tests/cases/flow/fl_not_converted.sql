-- note: WAITFOR DELAY sleeps; DBCC and a backward GOTO load as statements that raise where they run, naming the statement (the raise undoes the call's insert).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fl_nc_log;
-- fixture: CREATE TABLE fl_nc_log (id SERIAL, msg TEXT);
-- call: CALL fl_not_converted(0);
-- call: DO $$ BEGIN CALL fl_not_converted(1); EXCEPTION WHEN OTHERS THEN INSERT INTO fl_nc_log (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL fl_not_converted(2); EXCEPTION WHEN OTHERS THEN INSERT INTO fl_nc_log (msg) VALUES (SQLERRM); END $$;
-- call: SELECT string_agg(msg, ',' ORDER BY id) FROM fl_nc_log;
-- result: slept,not converted: DBCC FREEPROCCACHE,not converted: GOTO again
CREATE PROCEDURE fl_not_converted @a INT AS
BEGIN
  IF @a = 1
    DBCC FREEPROCCACHE;
  again:
  WAITFOR DELAY '00:00:00.01'
  INSERT INTO fl_nc_log (msg) VALUES ('slept')
  IF @a = 2 GOTO again
END
