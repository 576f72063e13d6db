-- note: TOP n WITH TIES becomes FETCH FIRST n ROWS WITH TIES: a tie on the last row brings a third row.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS q_ties_scores;
-- fixture: CREATE TABLE q_ties_scores (id INT PRIMARY KEY, score INT);
-- fixture: INSERT INTO q_ties_scores VALUES (1, 90), (2, 80), (3, 80), (4, 70);
-- call: SELECT q_top_ties(2);
-- call: SELECT q_top_ties(1);
-- result: 3
-- result: 1
CREATE FUNCTION q_top_ties (@n INT) RETURNS INT AS
BEGIN
  DECLARE @c INT
  SELECT @c = COUNT(*) FROM (SELECT TOP (@n) WITH TIES id FROM q_ties_scores ORDER BY score DESC) t
  RETURN @c
END
