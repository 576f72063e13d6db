-- note: an inline table function's query becomes RETURN QUERY; the caller names the columns
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS itf_items; CREATE TABLE itf_items (a INT, b TEXT); INSERT INTO itf_items VALUES (1, 'one'), (1, 'uno'), (2, 'two');
-- call: SELECT * FROM itf_rows(1) AS t(a int, b text) ORDER BY b;
-- result: 1|one
-- result: 1|uno
CREATE FUNCTION dbo.itf_rows (@a INT)
RETURNS TABLE
AS
RETURN SELECT a, b FROM itf_items WHERE a = @a;
GO
