-- note: A CATCH part rolls back the transaction its TRY opened: the exception handler has undone it, the work before the TRY and the CATCH part's own stay. The bare ROLLBACK, @@TRANCOUNT and XACT_STATE() forms.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_ct;
-- fixture: CREATE TABLE tr_ct (id SERIAL, note VARCHAR(100));
-- call: CALL tr_catch(0);
-- call: CALL tr_catch(1);
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_ct;
-- result: before,failed 1,failed 2,failed 3,before,a,b,c
CREATE PROCEDURE tr_catch @d INT AS
BEGIN
  DECLARE @x INT
  INSERT INTO tr_ct (note) VALUES ('before')
  BEGIN TRY
    BEGIN TRAN
    INSERT INTO tr_ct (note) VALUES ('a')
    SET @x = 10 / @d
    COMMIT TRAN
  END TRY
  BEGIN CATCH
    ROLLBACK TRAN
    INSERT INTO tr_ct (note) VALUES ('failed 1')
  END CATCH
  BEGIN TRY
    BEGIN TRANSACTION
    INSERT INTO tr_ct (note) VALUES ('b')
    SET @x = 10 / @d
    COMMIT
  END TRY
  BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    INSERT INTO tr_ct (note) VALUES ('failed 2')
  END CATCH
  BEGIN TRY
    BEGIN TRAN
    INSERT INTO tr_ct (note) VALUES ('c')
    SET @x = 10 / @d
    COMMIT TRAN
  END TRY
  BEGIN CATCH
    IF (XACT_STATE() <> 0)
    BEGIN
      ROLLBACK
    END
    INSERT INTO tr_ct (note) VALUES ('failed 3')
  END CATCH
END
