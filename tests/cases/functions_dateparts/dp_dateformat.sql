-- note: SET DATEFORMAT reads the text of dates in its order for the rest of the routine: a day first in dmy, from a variable too
-- call: CALL dp_dateformat('dmy', NULL, NULL, NULL);
-- call: CALL dp_dateformat('mdy', NULL, NULL, NULL);
-- result: 2|13|2024-01-02
-- result: 2|13|2024-01-02
CREATE PROCEDURE dp_dateformat @order VARCHAR(3), @month INT OUTPUT, @day INT OUTPUT, @later VARCHAR(10) OUTPUT AS
BEGIN
  DECLARE @d DATETIME
  SET DATEFORMAT dmy
  SET @d = '01/02/2024'
  SET @month = MONTH(@d)
  SET @day = DAY(CAST('13/02/2024' AS DATE))
  SET DATEFORMAT @order
  SET @d = CASE WHEN @order = 'dmy' THEN '02/01/2024' ELSE '01/02/2024' END
  SET @later = CONVERT(VARCHAR(10), @d, 120)
END
