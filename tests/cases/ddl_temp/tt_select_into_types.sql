-- note: the columns of SELECT ... INTO #t and of a view the script creates are known as a table's: a BIT column set to 1 takes TRUE through the #table and through the view's other name for it.
-- fixture: SET client_min_messages = warning; DROP VIEW IF EXISTS tt_pt_open; DROP TABLE IF EXISTS tt_pt_orders;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO tt_pt_orders VALUES (1, 5, FALSE), (2, 5, FALSE), (3, 0, FALSE);
-- call: BEGIN;
-- call: CALL tt_select_into_types('pt');
-- call: FETCH ALL FROM pt;
-- call: COMMIT;
-- call: SELECT string_agg(id || ':' || shipped, ',' ORDER BY id) FROM tt_pt_orders;
-- result: pt
-- result: 1|2
-- result: 1:false,2:true,3:false
CREATE TABLE dbo.tt_pt_orders (id INT PRIMARY KEY, qty INT, shipped BIT NOT NULL)
GO
CREATE VIEW dbo.tt_pt_open AS SELECT id, shipped AS done FROM dbo.tt_pt_orders WHERE shipped = 0
GO
CREATE PROCEDURE tt_select_into_types AS
BEGIN
  SELECT id, shipped INTO #pending FROM dbo.tt_pt_orders WHERE qty > 0
  UPDATE #pending SET shipped = 1 WHERE id = 1
  UPDATE dbo.tt_pt_open SET done = 1 WHERE id = 2
  SELECT SUM(CASE WHEN shipped = 1 THEN 1 ELSE 0 END) AS n, COUNT(*) AS total FROM #pending
END
