-- note: POWER gives its first argument's type: a DECIMAL(5,3) squared keeps three decimals (2.250), an integer gives an integer (POWER(2, 0.5) is 1) and 2.0 one decimal (1.4)
-- call: SELECT fn_power_scale(1.5);
-- result: 2.250|1|1.4
CREATE FUNCTION fn_power_scale (@r DECIMAL(5, 3)) RETURNS VARCHAR(100) AS
BEGIN
  RETURN CAST(POWER(@r, 2) AS VARCHAR(30)) + '|' + CAST(POWER(2, 0.5) AS VARCHAR(30)) + '|'
    + CAST(POWER(2.0, 0.5) AS VARCHAR(30))
END
