-- note: the query in parentheses, with a common table expression
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS itf_pairs; CREATE TABLE itf_pairs (a INT, b TEXT); INSERT INTO itf_pairs VALUES (1, 'x'), (2, 'y'), (3, 'z');
-- call: SELECT * FROM itf_from(2) AS t(a int, b text) ORDER BY a;
-- result: 2|y
-- result: 3|z
CREATE FUNCTION itf_from (@min INT)
RETURNS TABLE
AS
RETURN
(
    WITH picked AS (SELECT a, b FROM itf_pairs WHERE a >= @min)
    SELECT a, b FROM picked
)
GO
