-- note: In a CATCH part whose TRY opened no transaction the count is 0: IF @@TRANCOUNT > 0 ROLLBACK, WHILE @@TRANCOUNT > 0 ROLLBACK and IF XACT_STATE() <> 0 BEGIN ROLLBACK ... END do nothing, the statements after them run and the rows written before the error stay. The count is 1 inside a BEGIN TRAN of the procedure and 0 after its COMMIT; XACT_STATE() follows it.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_cc_log;
-- fixture: CREATE TABLE tr_cc_log (id SERIAL, note VARCHAR(100));
-- call: CALL tr_catch_count(0);
-- call: CALL tr_catch_count(1);
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_cc_log;
-- result: count 0 0,in 1 1,out 0 0,a,failed 1,b,failed 2,c,failed 3,count 0 0,in 1 1,out 0 0,a,a done,b,b done,c,c done
CREATE PROCEDURE tr_catch_count @d INT AS
BEGIN
  DECLARE @x INT
  INSERT INTO tr_cc_log (note) VALUES ('count ' + CAST(@@TRANCOUNT AS VARCHAR(5)) + ' ' + CAST(XACT_STATE() AS VARCHAR(5)))
  BEGIN TRAN
  INSERT INTO tr_cc_log (note) VALUES ('in ' + CAST(@@TRANCOUNT AS VARCHAR(5)) + ' ' + CAST(XACT_STATE() AS VARCHAR(5)))
  COMMIT
  INSERT INTO tr_cc_log (note) VALUES ('out ' + CAST(@@TRANCOUNT AS VARCHAR(5)) + ' ' + CAST(XACT_STATE() AS VARCHAR(5)))
  BEGIN TRY
    INSERT INTO tr_cc_log (note) VALUES ('a')
    SET @x = 10 / @d
    INSERT INTO tr_cc_log (note) VALUES ('a done')
  END TRY
  BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK
    INSERT INTO tr_cc_log (note) VALUES ('failed 1')
  END CATCH
  BEGIN TRY
    INSERT INTO tr_cc_log (note) VALUES ('b')
    SET @x = 10 / @d
    INSERT INTO tr_cc_log (note) VALUES ('b done')
  END TRY
  BEGIN CATCH
    WHILE @@TRANCOUNT > 0 ROLLBACK TRAN
    INSERT INTO tr_cc_log (note) VALUES ('failed 2')
  END CATCH
  BEGIN TRY
    INSERT INTO tr_cc_log (note) VALUES ('c')
    SET @x = 10 / @d
    INSERT INTO tr_cc_log (note) VALUES ('c done')
  END TRY
  BEGIN CATCH
    IF XACT_STATE() <> 0
    BEGIN
      ROLLBACK TRANSACTION
      INSERT INTO tr_cc_log (note) VALUES ('rolled back')
    END
    INSERT INTO tr_cc_log (note) VALUES ('failed 3')
  END CATCH
END
