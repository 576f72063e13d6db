-- note: STR stays: rounded half away from zero, right-aligned in 10 characters by default, fewer decimals when they do not fit, asterisks when the number does not
-- call: SELECT '[' || fs_str(2.5) || ']', '[' || fs_str(-1.5) || ']';
-- result: [         3;  123.5;123.5;***]|[        -2;  123.5;123.5;***]
CREATE FUNCTION fs_str (@x FLOAT) RETURNS VARCHAR(60) AS
BEGIN
  RETURN STR(@x) + ';' + STR(123.45, 7, 1) + ';' + STR(123.45, 5, 2) + ';' + STR(12345, 3)
END
GO
