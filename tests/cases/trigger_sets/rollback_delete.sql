-- note: ROLLBACK TRANSACTION in an AFTER DELETE trigger raises an error: the row stays and the caller sees the error
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ts_keep, ts_err;
-- fixture: CREATE TABLE ts_keep (id INT);
-- fixture: INSERT INTO ts_keep VALUES (1);
-- fixture: CREATE TABLE ts_err (msg TEXT);
-- call: DO $$ BEGIN DELETE FROM ts_keep WHERE id = 1; EXCEPTION WHEN raise_exception THEN INSERT INTO ts_err VALUES (SQLERRM); END $$;
-- call: SELECT (SELECT COUNT(*) FROM ts_keep), (SELECT msg FROM ts_err);
-- result: 1|ROLLBACK in trigger ts_guard
CREATE TRIGGER dbo.ts_guard ON dbo.ts_keep AFTER DELETE AS
BEGIN
  IF EXISTS (SELECT * FROM deleted)
  BEGIN
    ROLLBACK TRANSACTION
    RETURN
  END
END
