-- note: ALTER TABLE #t ADD RowNumber INT IDENTITY numbers the rows the table holds, and a row inserted after takes the next number; IDENTITY(10, 5) counts from 10 by 5.
-- call: SET client_min_messages = warning;
-- call: CALL tt_add_identity(NULL);
-- result: a1,b2,c3;x10,y15
CREATE PROCEDURE tt_add_identity @list VARCHAR(100) OUTPUT AS
BEGIN
  CREATE TABLE #names (name VARCHAR(10))
  INSERT INTO #names VALUES ('a'), ('b')
  ALTER TABLE #names ADD RowNumber INT IDENTITY
  INSERT INTO #names (name) VALUES ('c')
  CREATE TABLE #steps (name VARCHAR(10))
  INSERT INTO #steps VALUES ('x'), ('y')
  ALTER TABLE #steps ADD Step INT IDENTITY(10, 5) NOT NULL
  SELECT @list = STRING_AGG(CONCAT(name, RowNumber), ',') WITHIN GROUP (ORDER BY RowNumber) FROM #names
  SELECT @list = @list + ';' + STRING_AGG(CONCAT(name, Step), ',') WITHIN GROUP (ORDER BY Step) FROM #steps
END
GO
