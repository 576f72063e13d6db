-- note: OUTPUT ... INTO a table variable, then a DELETE and an UPDATE of it; called twice.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tv_items;
-- fixture: CREATE TABLE tv_items (id INT, qty INT);
-- call: SET client_min_messages = warning;
-- call: DELETE FROM tv_items; INSERT INTO tv_items VALUES (1, 10), (2, 20), (3, 30);
-- call: CALL tv_output_into(0);
-- call: CALL tv_output_into(0);
-- result: 21
-- result: 22
CREATE PROCEDURE tv_output_into @total INT OUTPUT AS
BEGIN
  DECLARE @changed AS TABLE (id INT, qty INT)
  UPDATE tv_items SET qty = qty + 1 OUTPUT inserted.id, inserted.qty INTO @changed WHERE id <= 2
  DELETE @changed WHERE id = 1
  UPDATE @changed SET qty = qty WHERE @changed.id = 2
  SELECT @total = SUM(c.qty) FROM @changed c
END
