-- note: CAST and CONVERT of a number with a fraction to an integer type truncate toward zero (7.5 gives 7, -2.5 gives -2), for literals, DECIMAL and FLOAT parameters, arithmetic on them and a DECIMAL column
-- call: SET client_min_messages = warning;
-- call: CALL fc_int_truncates(2.5, -7.5, '');
-- result: 7|-2|12|2|-7|7|9
CREATE PROCEDURE fc_int_truncates @d DECIMAL(5, 1), @f FLOAT, @r VARCHAR(100) OUTPUT AS
BEGIN
  CREATE TABLE #m (v DECIMAL(9, 2))
  INSERT INTO #m (v) VALUES (9.75)
  DECLARE @c INT
  SELECT @c = CAST(v AS INT) FROM #m
  SET @r = CAST(CAST(7.5 AS INT) AS VARCHAR(10)) + '|' + CAST(CAST(-2.5 AS INT) AS VARCHAR(10)) + '|'
    + CAST(CONVERT(INT, 12.7) AS VARCHAR(10)) + '|' + CAST(CAST(@d AS SMALLINT) AS VARCHAR(10)) + '|'
    + CAST(CONVERT(BIGINT, @f) AS VARCHAR(20)) + '|' + CAST(CAST(@d * 3 AS INT) AS VARCHAR(10)) + '|'
    + CAST(@c AS VARCHAR(10))
END
