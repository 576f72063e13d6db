-- note: UPDATE ... SET @old = status, status = 'shipped' OUTPUT ... INTO a table: the variable and the rows kept both read the status before the update.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS uv_orders, uv_order_log;
-- fixture: CREATE TABLE uv_orders (id INT, status VARCHAR(10));
-- fixture: CREATE TABLE uv_order_log (id INT, was VARCHAR(10), now VARCHAR(10));
-- fixture: INSERT INTO uv_orders VALUES (1, 'new'), (2, 'paid');
-- call: CALL uv_ship(2, NULL);
-- call: SELECT id || ' ' || was || ' ' || now FROM uv_order_log;
-- result: paid
-- result: 2 paid shipped
CREATE PROCEDURE uv_ship @id INT, @old VARCHAR(10) OUTPUT AS
BEGIN
  UPDATE uv_orders SET @old = status, status = 'shipped'
    OUTPUT inserted.id, deleted.status, inserted.status INTO uv_order_log (id, was, now)
    WHERE id = @id
END
GO
