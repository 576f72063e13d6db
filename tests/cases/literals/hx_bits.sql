-- note: binary literals are numbers beside operators and integers, bytea where they meet binary values
-- call: SELECT hx_bits(6, 4096, '\x0a00'::bytea), hx_bits(1, 255, '\x01'::bytea);
-- result: 4,16,-65530,same|0,0,-65535,other
CREATE FUNCTION hx_bits (@flags INT, @n INT, @b VARBINARY(8)) RETURNS VARCHAR(40) AS
BEGIN
  DECLARE @mask INT = 0x04, @r VARCHAR(40)
  SET @r = CAST(@flags & @mask AS VARCHAR(10)) + ',' + CAST(@n / 0x100 AS VARCHAR(10))
    + ',' + CAST(@flags | 0xFFFF0000 AS VARCHAR(12))
  IF @b = 0x0a00
    SET @r = @r + ',same'
  ELSE
    SET @r = @r + ',other'
  RETURN @r
END
