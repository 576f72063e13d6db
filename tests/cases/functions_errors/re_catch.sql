-- note: RAISERROR in a CATCH part passes the handled error's message on.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS re_caught;
-- fixture: CREATE TABLE re_caught (id SERIAL, msg VARCHAR(200));
-- call: DO $$ BEGIN CALL re_catch(0, 1); EXCEPTION WHEN OTHERS THEN INSERT INTO re_caught (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_catch(0, 2); EXCEPTION WHEN OTHERS THEN INSERT INTO re_caught (msg) VALUES (SQLERRM); END $$;
-- call: DO $$ BEGIN CALL re_catch(0, 3); EXCEPTION WHEN OTHERS THEN INSERT INTO re_caught (msg) VALUES (SQLERRM); END $$;
-- call: CALL re_catch(2, 1);
-- call: SELECT msg FROM re_caught ORDER BY id;
-- result: division by zero
-- result: Failed (2): division by zero
-- result: Failed: division by zero
CREATE PROCEDURE re_catch @d INT, @k INT AS
BEGIN
  DECLARE @x INT, @m NVARCHAR(4000)
  BEGIN TRY
    SET @x = 10 / @d
  END TRY
  BEGIN CATCH
    SET @m = ERROR_MESSAGE()
    IF @k = 1
      RAISERROR(@m, 16, 1)
    ELSE IF @k = 2
      RAISERROR('Failed (%d): %s', 16, 1, @k, @m) WITH NOWAIT;
    ELSE
      RAISERROR('Failed: ' + ERROR_MESSAGE(), 16, 1)
  END CATCH
END
