-- note: an INT parameter given a BIGINT, DECIMALs 2.50 and -2.50 (SQL Server truncates), a VARCHAR '42' and a literal 2.5; a BIT parameter given a BIGINT 7.
-- needs: cf_whole cf_flag
-- call: SELECT cf_int_args();
-- result: 7,2,-2,42,2,1
CREATE FUNCTION dbo.cf_int_args ()
RETURNS VARCHAR(100)
AS
BEGIN
  DECLARE @big BIGINT = 7, @price DECIMAL(5,2) = 2.50, @loss DECIMAL(5,2) = -2.50, @code VARCHAR(10) = '42'
  RETURN CONCAT(dbo.cf_whole(@big), ',', dbo.cf_whole(@price), ',', dbo.cf_whole(@loss), ',',
                dbo.cf_whole(@code), ',', dbo.cf_whole(2.5), ',', dbo.cf_flag(@big))
END
