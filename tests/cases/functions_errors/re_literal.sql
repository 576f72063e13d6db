-- note: RAISERROR with a literal message raises it; the caller catches it. Severity up to 10 only gives a notice.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS re_log;
-- fixture: CREATE TABLE re_log (id SERIAL, msg VARCHAR(200));
-- call: SET client_min_messages = warning;
-- call: DO $$ BEGIN CALL re_literal(1); EXCEPTION WHEN OTHERS THEN INSERT INTO re_log (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_literal(2); EXCEPTION WHEN OTHERS THEN INSERT INTO re_log (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_literal(3); EXCEPTION WHEN OTHERS THEN INSERT INTO re_log (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_literal(4); EXCEPTION WHEN OTHERS THEN INSERT INTO re_log (msg) VALUES (SQLERRM); END $$;
-- call: CALL re_literal(0);
-- call: SELECT msg FROM re_log ORDER BY id;
-- result: Customer not found
-- result: x
-- result: a
-- result: 50% of N'b'
-- result: passed
CREATE PROCEDURE re_literal @k INT AS
BEGIN
  RAISERROR('Checking %d', 10, 1, @k) WITH NOWAIT;
  IF @k = 1
    RAISERROR('Customer not found', 16, 1);
  IF @k = 2 raiserror('x', 16, 1)
  IF @k = 3
    RAISERROR ('a', 16, 1) WITH LOG
  ELSE IF @k = 4
  BEGIN
    RAISERROR(N'50%% of N''b''', 11, 1) WITH NOWAIT, SETERROR
  END
  INSERT INTO re_log (msg) VALUES ('passed')
END
