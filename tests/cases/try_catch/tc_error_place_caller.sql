-- note: ERROR_PROCEDURE() and ERROR_LINE() in a CATCH part name the routine the error arose in, the procedure it called, and the T-SQL line there, counted from the first line of the CREATE's batch as SQL Server counts it (the division is line 13, the RAISERROR line 10), not the caller's name and a line of the PL/pgSQL body (which gave one digit of two)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_ep_log;
-- fixture: CREATE TABLE tc_ep_log (id SERIAL, proc_name VARCHAR(128), line INT, note VARCHAR(40));
-- needs: tc_error_place
-- call: CALL tc_error_place_caller(0);
-- call: CALL tc_error_place_caller(-1);
-- call: CALL tc_error_place_caller(5);
-- call: SELECT proc_name || ' ' || line || ' ' || note FROM tc_ep_log ORDER BY id;
-- result: tc_error_place 13 caught 8134
-- result: tc_error_place 10 caught 50000
-- result: tc_error_place 0 spread 20
CREATE PROCEDURE dbo.tc_error_place_caller @qty INT AS
BEGIN
  BEGIN TRY
    EXECUTE dbo.tc_error_place @qty;
  END TRY
  BEGIN CATCH
    INSERT INTO dbo.tc_ep_log (proc_name, line, note)
    VALUES (ERROR_PROCEDURE(), ERROR_LINE(), 'caught ' + CAST(ERROR_NUMBER() AS VARCHAR(10)));
  END CATCH
END
