-- note: a value passed to a parameter takes the parameter's type as the procedure starts (0.12345 to DECIMAL(6,3) is 0.123, 'ABCDEFG' to VARCHAR(4) is ABCD, 'Yes' to CHAR is Y, 10:20:29.999 to SMALLDATETIME is 10:21); a DECIMAL(5,2) OUTPUT parameter set to 100.0 / 3 has two decimals
-- call: CALL pp_parameter_fit(0.12345, 'ABCDEFG', 'Yes', '2024-01-01 10:20:29.999', 1, 3, NULL, NULL);
-- result: 33.33|0.123|ABCD|Y|2024-01-01 10:21
CREATE PROCEDURE pp_parameter_fit @rate DECIMAL(6, 3), @code VARCHAR(4), @flag CHAR, @when SMALLDATETIME,
  @share INT, @whole INT, @pct DECIMAL(5, 2) OUTPUT, @out VARCHAR(100) OUTPUT AS
BEGIN
  SET @pct = 100.0 * @share / @whole
  SET @out = CAST(@rate AS VARCHAR(20)) + '|' + @code + '|' + @flag + '|' + CONVERT(VARCHAR(16), @when, 120)
END
