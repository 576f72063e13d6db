-- note: MERGE without INTO, updating and inserting, from a query with column names.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS out_stock, out_delivery;
-- fixture: CREATE TABLE out_stock (item INT, qty INT);
-- fixture: CREATE TABLE out_delivery (item INT, qty INT);
-- fixture: INSERT INTO out_stock VALUES (1, 10), (2, 5);
-- fixture: INSERT INTO out_delivery VALUES (2, 3), (4, 7);
-- call: CALL out_merge_run(1);
-- call: SELECT string_agg(item || ':' || qty, ' ' ORDER BY item) FROM out_stock;
-- result: 1:10 2:8 4:8
CREATE PROCEDURE out_merge_run @extra INT AS
BEGIN
  MERGE out_stock AS s
  USING (SELECT item, qty FROM out_delivery) AS d (item, qty)
  ON s.item = d.item
  WHEN MATCHED THEN
    UPDATE SET qty = s.qty + d.qty
  WHEN NOT MATCHED THEN
    INSERT (item, qty) VALUES (d.item, d.qty + @extra);
END
GO
