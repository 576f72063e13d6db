-- note: INT, INTEGER and SMALLINT called as functions become CAST
-- call: SELECT fa_int_names('12', 3);
-- result: 28
CREATE FUNCTION fa_int_names (@s VARCHAR(10), @a INT) RETURNS INT AS
BEGIN
  RETURN INT(@s) + integer(@s) + SMALLINT(@a + 1)
END
