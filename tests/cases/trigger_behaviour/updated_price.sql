-- note: UPDATE(price) is true in an INSERT and when an UPDATE sets price, even to its own value; not when it sets only qty
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tb_items, tb_price_log;
-- fixture: CREATE TABLE tb_items (id INT, price INT, qty INT);
-- fixture: CREATE TABLE tb_price_log (step VARCHAR(10), id INT);
-- call: INSERT INTO tb_items VALUES (1, 10, 1);
-- call: UPDATE tb_items SET qty = 2;
-- call: UPDATE tb_items SET price = price;
-- call: UPDATE tb_items SET qty = 3, price = 11;
-- call: SELECT step, id FROM tb_price_log ORDER BY step;
-- result: insert|1
-- result: update|1
-- result: update|1
CREATE TRIGGER tb_items_price ON tb_items AFTER INSERT, UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF NOT UPDATE(price) RETURN
  INSERT INTO tb_price_log (step, id)
  SELECT CASE WHEN EXISTS (SELECT * FROM deleted) THEN 'update' ELSE 'insert' END, id FROM inserted
END
