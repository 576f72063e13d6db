-- note: five temporary tables and two RETURNs: each RETURN runs the drops written once; after any exit no table is left.
-- call: SET client_min_messages = warning;
-- call: CALL tt_many_exits(1, 0);
-- call: SELECT count(*) FROM pg_tables WHERE tablename LIKE '#tt_x%';
-- call: CALL tt_many_exits(2, 0);
-- call: SELECT count(*) FROM pg_tables WHERE tablename LIKE '#tt_x%';
-- call: CALL tt_many_exits(3, 0);
-- result: 1
-- result: 0
-- result: 2
-- result: 0
-- result: 15
CREATE PROCEDURE tt_many_exits @a INT, @n INT OUTPUT AS
BEGIN
  CREATE TABLE #tt_x1 (a INT)
  CREATE TABLE #tt_x2 (a INT)
  CREATE TABLE #tt_x3 (a INT)
  CREATE TABLE #tt_x4 (a INT)
  CREATE TABLE #tt_x5 (a INT)
  INSERT INTO #tt_x1 VALUES (1)
  INSERT INTO #tt_x2 VALUES (2), (3)
  SET @n = @a
  IF @a = 1 RETURN
  IF @a = 2
    RETURN
  INSERT INTO #tt_x3 VALUES (4), (5)
  SELECT @n = SUM(a) FROM (SELECT a FROM #tt_x1 UNION ALL SELECT a FROM #tt_x2 UNION ALL SELECT a FROM #tt_x3) u
END
