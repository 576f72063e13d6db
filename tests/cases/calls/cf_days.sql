-- note: the callee of cf_table_args: a table function given a DATE and an INT.
-- call: SET client_min_messages = warning;
-- call: SELECT d, n FROM cf_days('2024-01-31', 2);
-- result: 2024-01-31|2
CREATE FUNCTION dbo.cf_days (@from DATE, @n INT)
RETURNS @days TABLE (d DATE, n INT)
AS
BEGIN
  INSERT INTO @days (d, n) VALUES (@from, @n)
  RETURN
END
