-- note: a BIT parameter compared with 1
-- call: SELECT bit_func(TRUE), bit_func(FALSE), bit_func();
-- result: yes|no|no
CREATE FUNCTION bit_func (@on BIT = 0) RETURNS VARCHAR(3) AS
BEGIN
  IF @on = 1
    RETURN 'yes'
  RETURN 'no'
END
GO
