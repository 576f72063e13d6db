-- note: @@ROWCOUNT after a MERGE with WHEN NOT MATCHED BY SOURCE counts the rows it deleted with those it updated and inserted: one update, one insert and two deletes give 4; a MERGE left with no clause of its own counts the rows of each of its NOT MATCHED BY SOURCE statements (one deleted, one updated: 2)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rc_mbs_stock, rc_mbs_delivery;
-- fixture: CREATE TABLE rc_mbs_stock (item INT, qty INT);
-- fixture: CREATE TABLE rc_mbs_delivery (item INT, qty INT);
-- fixture: INSERT INTO rc_mbs_stock VALUES (1, 10), (2, 5), (3, 1);
-- fixture: INSERT INTO rc_mbs_delivery VALUES (2, 3), (4, 7);
-- call: BEGIN;
-- call: CALL rc_merge_by_source(NULL, NULL, NULL);
-- call: SELECT string_agg(item || ':' || qty, ' ' ORDER BY item) FROM rc_mbs_stock;
-- call: ROLLBACK;
-- result: 4|0|2
-- result: 4:0
CREATE PROCEDURE rc_merge_by_source @changed INT OUTPUT, @again INT OUTPUT, @both INT OUTPUT AS
BEGIN
  SET NOCOUNT ON
  MERGE rc_mbs_stock AS s
  USING rc_mbs_delivery AS d ON s.item = d.item
  WHEN MATCHED THEN UPDATE SET qty = s.qty + d.qty
  WHEN NOT MATCHED BY TARGET THEN INSERT (item, qty) VALUES (d.item, d.qty)
  WHEN NOT MATCHED BY SOURCE THEN DELETE;
  SET @changed = @@ROWCOUNT
  MERGE rc_mbs_stock AS s
  USING rc_mbs_delivery AS d ON s.item = d.item AND s.qty < 0
  WHEN NOT MATCHED BY SOURCE AND s.qty < 0 THEN DELETE;
  SET @again = @@ROWCOUNT
  MERGE rc_mbs_stock AS s
  USING (SELECT item FROM rc_mbs_delivery WHERE item = 0) AS d ON s.item = d.item
  WHEN NOT MATCHED BY SOURCE AND s.qty > 7 THEN DELETE
  WHEN NOT MATCHED BY SOURCE THEN UPDATE SET qty = 0;
  SET @both = @@ROWCOUNT
END
