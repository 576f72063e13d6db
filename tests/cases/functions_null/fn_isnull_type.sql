-- note: ISNULL's value has its first argument's type: a text default is cut to the variable's length, '' is 0 for an integer, a number default of a text becomes text
-- call: SELECT fn_isnull_type(NULL, NULL), fn_isnull_type('ab', 7);
-- result: unk/0/0|ab/7/ab
CREATE FUNCTION fn_isnull_type (@code VARCHAR(3), @n INT) RETURNS VARCHAR(20) AS
BEGIN
  RETURN ISNULL(@code, 'unknown') + '/' + CAST(ISNULL(@n, '') AS VARCHAR(10)) + '/' + ISNULL(@code, 0)
END
GO
