-- note: spreads a total over a quantity; a negative quantity raises an error, a zero one divides by zero. Alone it reads no error place: its body tells none
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_ep_log;
-- fixture: CREATE TABLE tc_ep_log (id SERIAL, proc_name VARCHAR(128), line INT, note VARCHAR(40));
-- call: CALL tc_error_place(4);
-- call: SELECT proc_name || ' ' || line || ' ' || note FROM tc_ep_log;
-- result: tc_error_place 0 spread 25
/* Spreads a total over a quantity.
   The lines of the batch before CREATE count in ERROR_LINE(). */
CREATE PROCEDURE dbo.tc_error_place @qty INT AS
BEGIN
  SET NOCOUNT ON;
  DECLARE @each INT, @total INT;
  SET @total = 100;
  IF @qty < 0
  BEGIN
    RAISERROR('negative quantity %d', 16, 1, @qty);
    RETURN;
  END
  SET @each = @total / @qty;
  INSERT INTO dbo.tc_ep_log (proc_name, line, note) VALUES ('tc_error_place', 0, 'spread ' + CAST(@each AS VARCHAR(10)));
END
