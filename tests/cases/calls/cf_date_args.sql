-- note: a DATE parameter given a DATETIME, a DATETIME2 at 23:59 on the last day of a month, and GETDATE() (also given to a DATETIME parameter): the callee sees the date alone.
-- needs: cf_minutes_to
-- call: SELECT cf_date_args('2024-02-29 23:59');
-- result: 14401440
CREATE FUNCTION dbo.cf_date_args (@when DATETIME)
RETURNS INT
AS
BEGIN
  DECLARE @same DATETIME2 = @when
  IF dbo.cf_minutes_to(GETDATE(), CAST(CAST(GETDATE() AS DATE) AS DATETIME)) <> 0
    RETURN -1
  IF dbo.cf_minutes_to(GETDATE(), GETDATE()) NOT BETWEEN 0 AND 1439
    RETURN -2
  RETURN dbo.cf_minutes_to(@when, '2024-03-01') * 10000 + dbo.cf_minutes_to(@same, '2024-03-01')
END
