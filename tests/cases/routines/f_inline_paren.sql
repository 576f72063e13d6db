-- note: an inline table function whose query stands in parentheses, with its own ";", then GO; the parameter @a is not the column a
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS f_inline_rows;
-- fixture: CREATE TABLE f_inline_rows (a INT);
-- fixture: INSERT INTO f_inline_rows VALUES (1), (2), (2), (3);
-- call: SELECT a FROM f_inline_paren(2) AS r(a INT);
-- result: 2
-- result: 2
CREATE FUNCTION f_inline_paren(@a INT)
RETURNS TABLE
AS
RETURN
(
  SELECT a FROM f_inline_rows WHERE a = @a
);
GO
