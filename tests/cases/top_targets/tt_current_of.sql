-- note: UPDATE ... WHERE CURRENT OF a cursor, and table hints after the targets of INSERT, UPDATE, DELETE and MERGE.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_item, tt_src;
-- fixture: CREATE TABLE tt_item (id INT PRIMARY KEY, qty INT);
-- fixture: CREATE TABLE tt_src (id INT, qty INT);
-- fixture: INSERT INTO tt_src VALUES (1, 5), (2, 7), (3, 9);
-- call: CALL tt_current_of();
-- call: SELECT string_agg(id || ':' || qty, ',' ORDER BY id) FROM tt_item;
-- result: 1:10,3:58,4:0
CREATE PROCEDURE tt_current_of AS
BEGIN
  DECLARE @id INT, @qty INT
  DELETE FROM tt_item WITH (ROWLOCK)
  INSERT INTO tt_item WITH (TABLOCK) (id, qty) SELECT id, qty FROM tt_src (NOLOCK)
  DECLARE c CURSOR FOR SELECT id, qty FROM tt_item
  OPEN c
  FETCH NEXT FROM c INTO @id, @qty
  WHILE @@FETCH_STATUS = 0
  BEGIN
    UPDATE tt_item SET qty = @qty * @id * 2 WHERE CURRENT OF c
    FETCH NEXT FROM c INTO @id, @qty
  END
  CLOSE c
  DEALLOCATE c
  DELETE tt_item WITH (ROWLOCK) WHERE id = 2
  MERGE INTO tt_item WITH (HOLDLOCK) AS d USING (SELECT 3 AS id, 4 AS qty UNION ALL SELECT 4, 0) s ON d.id = s.id
    WHEN MATCHED THEN UPDATE SET qty = d.qty + s.qty
    WHEN NOT MATCHED THEN INSERT (id, qty) VALUES (s.id, s.qty);
END
