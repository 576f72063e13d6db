-- note: SELECT IDENTITY(int, 10, 5) AS n, ... INTO #t numbers three rows 10, 15, 20, and a row inserted after them takes 25; n = IDENTITY(bigint) numbers from 1 by 1, a row after them takes 4; a descending IDENTITY(int, -1, -2) gives -1, -3, -5, then -7
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS id_names_sn;
-- fixture: CREATE TABLE id_names_sn (name VARCHAR(10));
-- fixture: INSERT INTO id_names_sn VALUES ('c'), ('a'), ('b'), ('x');
-- call: SET client_min_messages = warning;
-- call: CALL id_select_numbered(NULL, NULL, NULL);
-- call: CALL id_select_numbered(NULL, NULL, NULL);
-- result: 10,15,20,25|1,2,3,4|-7,-5,-3,-1
-- result: 10,15,20,25|1,2,3,4|-7,-5,-3,-1
CREATE PROCEDURE id_select_numbered @stepped VARCHAR(100) OUTPUT, @plain VARCHAR(100) OUTPUT, @down VARCHAR(100) OUTPUT AS
BEGIN
  SET NOCOUNT ON
  SELECT IDENTITY(int, 10, 5) AS n, name INTO #stepped FROM id_names_sn WHERE name <> 'x'
  INSERT INTO #stepped (name) VALUES ('d')
  SELECT @stepped = STRING_AGG(CAST(n AS VARCHAR(10)), ',') WITHIN GROUP (ORDER BY n) FROM #stepped
  SELECT Num = IDENTITY(bigint), name INTO #plain FROM id_names_sn WHERE name <> 'x';
  INSERT INTO #plain (name) VALUES ('d')
  SELECT @plain = STRING_AGG(CAST(num AS VARCHAR(10)), ',') WITHIN GROUP (ORDER BY num) FROM #plain
  SELECT name, IDENTITY(int, -1, -2) down INTO #down FROM id_names_sn WHERE name <> 'x'
  INSERT INTO #down (name) VALUES ('d')
  SELECT @down = STRING_AGG(CAST(down AS VARCHAR(10)), ',') WITHIN GROUP (ORDER BY down) FROM #down
END
