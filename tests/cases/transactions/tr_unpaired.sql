-- note: A ROLLBACK with no BEGIN TRAN of its procedure to undo to raises where it runs, and never undoes more: the caller's handler sees the error.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_up;
-- fixture: CREATE TABLE tr_up (id SERIAL, note VARCHAR(200));
-- call: CALL tr_unpaired(0);
-- call: DO $$ BEGIN CALL tr_unpaired(1); EXCEPTION WHEN OTHERS THEN INSERT INTO tr_up (note) VALUES (SQLERRM); END $$;
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_up;
-- result: kept,not converted: ROLLBACK at line 5, which PL/pgSQL cannot limit to its transaction's work
CREATE PROCEDURE tr_unpaired @flag INT AS
BEGIN
  INSERT INTO tr_up (note) VALUES ('kept')
  IF @flag = 1
    ROLLBACK TRAN
END
