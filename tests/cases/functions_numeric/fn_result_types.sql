-- note: POWER and RADIANS of an integer give an integer (POWER(2, -1) is 0, RADIANS(180) is 3, RADIANS(-180) is -3); ROUND of a FLOAT rounds or truncates to places and stays a FLOAT
-- call: SELECT fn_result_types(2, 180, 2.375);
-- result: 0|8|3|-3|2.38|2.37
CREATE FUNCTION fn_result_types (@i INT, @deg INT, @f FLOAT) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @r1 FLOAT, @r2 FLOAT
  SET @r1 = ROUND(@f, 2)
  SET @r2 = ROUND(@f, 2, 1)
  RETURN CAST(POWER(@i, -1) AS VARCHAR(20)) + '|' + CAST(POWER(@i, 3) AS VARCHAR(20)) + '|'
    + CAST(RADIANS(@deg) AS VARCHAR(20)) + '|' + CAST(RADIANS(-@deg) AS VARCHAR(20)) + '|'
    + CAST(@r1 AS VARCHAR(20)) + '|' + CAST(@r2 AS VARCHAR(20))
END
