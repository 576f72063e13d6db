-- note: a trigger sums the rows of inserted row by row and keeps its default when none has a quantity
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_orders, sa_order_log;
-- fixture: CREATE TABLE sa_orders (id INT, qty INT);
-- fixture: CREATE TABLE sa_order_log (total INT, last_id INT);
-- call: INSERT INTO sa_orders VALUES (1, 2), (2, 3); INSERT INTO sa_orders VALUES (3, NULL);
-- call: SELECT total, last_id FROM sa_order_log ORDER BY total;
-- result: -1|0
-- result: 5|2
CREATE TRIGGER sa_orders_sum ON sa_orders AFTER INSERT AS
BEGIN
  DECLARE @total INT = 0, @last INT = 0
  SELECT @total = @total + qty, @last = id FROM inserted WHERE qty IS NOT NULL ORDER BY id
  IF @total = 0 SET @total = -1
  INSERT INTO sa_order_log (total, last_id) VALUES (@total, @last)
END
