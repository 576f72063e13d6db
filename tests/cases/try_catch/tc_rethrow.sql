-- note: THROW; in a CATCH part re-raises the error it handles: the caller sees it, and what the procedure wrote is rolled back.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_rows, tc_seen;
-- fixture: CREATE TABLE tc_rows (id INT, note VARCHAR(50));
-- fixture: CREATE TABLE tc_seen (msg TEXT);
-- call: CALL tc_rethrow(1);
-- call: DO $$ BEGIN CALL tc_rethrow(0); EXCEPTION WHEN OTHERS THEN INSERT INTO tc_seen VALUES (SQLERRM); END $$;
-- call: SELECT msg FROM tc_seen;
-- call: SELECT count(*) FROM tc_rows;
-- result: division by zero
-- result: 1
CREATE PROCEDURE tc_rethrow @d INT AS
BEGIN
  DECLARE @x INT
  BEGIN TRY
    INSERT INTO tc_rows (id, note) VALUES (1, 'try')
    SET @x = 10 / @d
  END TRY
  BEGIN CATCH
    INSERT INTO tc_rows (id, note) VALUES (2, 'catch')
    IF @d = 0
      THROW;
    INSERT INTO tc_rows (id, note) VALUES (3, 'not reached')
  END CATCH
END
