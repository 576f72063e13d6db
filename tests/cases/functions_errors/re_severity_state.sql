-- note: ERROR_SEVERITY() and ERROR_STATE() in a CATCH part give the severity and state RAISERROR raised (11 and 7, a severity in a variable 14 and 3), not 16 and 1; RAISERROR with 16 and 1 gives those
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS re_sev_log;
-- fixture: CREATE TABLE re_sev_log (id SERIAL, num INT, sev INT, st INT, msg VARCHAR(100));
-- call: CALL re_severity_state(-5, 16);
-- call: CALL re_severity_state(0, 14);
-- call: CALL re_severity_state(1, 16);
-- call: SELECT num, sev, st, msg FROM re_sev_log ORDER BY id;
-- result: 50000|11|7|Quantity -5 is not valid
-- result: 50000|14|3|Quantity is zero
-- result: 50000|16|1|Plain
CREATE PROCEDURE re_severity_state @qty INT, @sev INT AS
BEGIN
  BEGIN TRY
    IF @qty < 0 RAISERROR('Quantity %d is not valid', 11, 7, @qty)
    IF @qty = 0 RAISERROR('Quantity is zero', @sev, 3)
    RAISERROR('Plain', 16, 1)
  END TRY
  BEGIN CATCH
    INSERT INTO re_sev_log (num, sev, st, msg) VALUES (ERROR_NUMBER(), ERROR_SEVERITY(), ERROR_STATE(), ERROR_MESSAGE())
  END CATCH
END
