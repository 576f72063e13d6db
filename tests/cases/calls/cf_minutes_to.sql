-- note: the callee of cf_date_args: the minutes from a date's midnight to a moment.
-- call: SELECT cf_minutes_to('2024-02-29 23:59', '2024-03-01');
-- result: 1440
CREATE FUNCTION dbo.cf_minutes_to (@d DATE, @upto DATETIME)
RETURNS INT
AS
BEGIN
  RETURN DATEDIFF(MINUTE, @d, @upto)
END
