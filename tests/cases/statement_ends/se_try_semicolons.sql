-- note: ";" after BEGIN TRY, END TRY, BEGIN CATCH and END CATCH; BEGIN DISTRIBUTED TRANSACTION is commented out like BEGIN TRAN.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS se_try_log;
-- fixture: CREATE TABLE se_try_log (step VARCHAR(10));
-- call: CALL se_try_semicolons(0);
-- call: CALL se_try_semicolons(2);
-- call: SELECT string_agg(step, ',' ORDER BY step) FROM se_try_log;
-- result: catch,done
CREATE PROCEDURE se_try_semicolons @d INT AS
BEGIN
  BEGIN DISTRIBUTED TRANSACTION
  BEGIN TRY;
    SET @d = 10 / @d;
    INSERT INTO se_try_log (step) VALUES ('done');
  END TRY;
  BEGIN CATCH;
    INSERT INTO se_try_log (step) VALUES ('catch');
  END CATCH;
  COMMIT TRANSACTION
END
GO
