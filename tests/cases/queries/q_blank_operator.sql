-- note: comparison operators written with a blank inside (> =, < =, ! =, < >), which T-SQL reads as one, and a table's alias DO, which PostgreSQL reserves: the terms inside 2..5 but 4 of each tree
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS q_bo_terms; CREATE TABLE q_bo_terms (termid INT, termleft INT, termright INT);
-- fixture: INSERT INTO q_bo_terms VALUES (1, 1, 10), (2, 2, 3), (3, 4, 5), (4, 6, 9), (5, 5, 5);
-- call: BEGIN;
-- call: CALL q_bo_inside(2, 5, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 2|3
-- result: 5|5
CREATE PROCEDURE dbo.q_bo_inside @Left INT, @Right INT AS
BEGIN
  SELECT DO.TermId, DO.TermRight
  FROM dbo.q_bo_terms DO
  WHERE DO.TermLeft > = @Left AND DO.TermRight < = @Right AND DO.TermId ! = 3 AND DO.TermId < > 4
  ORDER BY DO.TermId
END
