-- note: SELECT * INTO #stage FROM a table with an IDENTITY column keeps the property: a later INSERT that leaves the column out, with or without a column list, takes the next number after the rows copied (5, 6), not NULL.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS tt_si_items;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO tt_si_items (grp, name) VALUES (1, 'a'), (2, 'b'), (1, 'c'), (2, 'd');
-- call: BEGIN;
-- call: CALL tt_select_into_identity(2, 'si');
-- call: FETCH ALL FROM si;
-- call: COMMIT;
-- result: si
-- result: 2|2|b
-- result: 4|2|d
-- result: 5|9|added
-- result: 6|9|plain
CREATE TABLE dbo.tt_si_items (id INT IDENTITY(1, 1) PRIMARY KEY, grp INT, name VARCHAR(20))
GO
CREATE PROCEDURE tt_select_into_identity @grp INT AS
BEGIN
  SELECT * INTO #stage FROM dbo.tt_si_items WHERE grp = @grp
  INSERT INTO #stage (grp, name) VALUES (9, 'added')
  INSERT INTO #stage VALUES (9, 'plain')
  SELECT id, grp, name FROM #stage ORDER BY id
END
