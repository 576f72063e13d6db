-- note: binary values as SQL Server gives them: CAST('ab' AS BINARY(4)) pads with zero bytes to 0x61620000, VARBINARY(1) cuts to 0x61 and an NVARCHAR's bytes are UTF-16; HASHBYTES in CONVERT style 2 is its hex digits in capitals without 0x (not PostgreSQL's \x text cut at 64); CAST to an integer type of 0x0000000A, of SUBSTRING(@bin, 1, 4) and of the last bytes reads them as a signed number
-- call: SELECT fc_binary_values('ab', N'ab', 'abc', '\x0000000afffffffe'::bytea);
-- result: 0x61620000|0x61|0x610062000000|BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD|10|10|-2|47244640254|-2
CREATE FUNCTION fc_binary_values (@k VARCHAR(10), @n NVARCHAR(10), @pw VARCHAR(20), @bin VARBINARY(16)) RETURNS VARCHAR(200) AS
BEGIN
  RETURN CONVERT(VARCHAR(20), CAST(@k AS BINARY(4)), 1) + '|' + CONVERT(VARCHAR(20), CAST(@k AS VARBINARY(1)), 1) + '|'
    + CONVERT(VARCHAR(20), CONVERT(BINARY(6), @n), 1) + '|'
    + CONVERT(VARCHAR(64), HASHBYTES('SHA2_256', @pw), 2) + '|'
    + CAST(CAST(0x0000000A AS INT) AS VARCHAR(10)) + '|' + CAST(CAST(SUBSTRING(@bin, 1, 4) AS INT) AS VARCHAR(10)) + '|'
    + CAST(CONVERT(INT, SUBSTRING(@bin, 5, 4)) AS VARCHAR(10)) + '|' + CAST(CAST(@bin AS BIGINT) AS VARCHAR(20)) + '|'
    + CAST(CAST(@bin AS SMALLINT) AS VARCHAR(10))
END
