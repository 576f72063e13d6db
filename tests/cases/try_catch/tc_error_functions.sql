-- note: the error functions of a CATCH part: ERROR_NUMBER() gives SQL Server's number for a division by zero (8134), 50000 for a RAISERROR and a THROW's own number; ERROR_SEVERITY() 16; ERROR_STATE() 1 or the THROW's state; ERROR_PROCEDURE() the procedure's name; ERROR_LINE() a line. A TRY inside the CATCH part has its own error, and the outer one comes back after it.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_err_log;
-- fixture: CREATE TABLE tc_err_log (id SERIAL, num INT, sev INT, st INT, proc VARCHAR(128), has_line INT, inner_num INT, again INT);
-- call: CALL tc_error_functions(0);
-- call: CALL tc_error_functions(1);
-- call: CALL tc_error_functions(2);
-- call: SELECT num || ' ' || sev || ' ' || st || ' ' || proc || ' ' || has_line || ' ' || inner_num || ' ' || again FROM tc_err_log ORDER BY id;
-- result: 8134 16 1 tc_error_functions 1 8134 8134
-- result: 50000 16 1 tc_error_functions 1 8134 50000
-- result: 50010 16 3 tc_error_functions 1 8134 50010
CREATE PROCEDURE dbo.tc_error_functions @kind INT AS
BEGIN
  DECLARE @x INT, @num INT, @inner INT
  BEGIN TRY
    IF @kind = 0 SET @x = 1 / @kind
    IF @kind = 1 RAISERROR('x', 16, 1)
    IF @kind = 2 THROW 50010, 'own', 3;
  END TRY
  BEGIN CATCH
    SET @num = ERROR_NUMBER()
    BEGIN TRY
      SET @x = 1 / 0
    END TRY
    BEGIN CATCH
      SET @inner = ERROR_NUMBER()
    END CATCH
    INSERT INTO tc_err_log (num, sev, st, proc, has_line, inner_num, again)
    SELECT @num, ERROR_SEVERITY(), ERROR_STATE(), ERROR_PROCEDURE(), CASE WHEN ERROR_LINE() > 0 THEN 1 ELSE 0 END, @inner, ERROR_NUMBER()
  END CATCH
END
