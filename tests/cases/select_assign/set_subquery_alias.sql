-- note: A column alias inside a scalar sub-query assigned to a variable stays the sub-query's: the value is the next number, 7 after 3 and 6.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS ssa_rank CASCADE;
-- call: INSERT INTO ssa_rank VALUES (3, 1.5), (6, 2.75);
-- call: SELECT ssa_next();
-- result: 7|2
CREATE TABLE ssa_rank (id INT, weight DECIMAL(5, 2))
GO
CREATE FUNCTION ssa_next () RETURNS VARCHAR(20) AS
BEGIN
  DECLARE @v INT, @w INT
  SET @v = (SELECT MAX(id) + 1 AS Expr1 FROM ssa_rank)
  SET @w = (SELECT MAX(weight) AS Expr1 FROM ssa_rank)
  RETURN CAST(@v AS VARCHAR(10)) + '|' + CAST(@w AS VARCHAR(10))
END
GO
