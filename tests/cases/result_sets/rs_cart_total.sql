-- note: a user function that rs_function_value's result sets call
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_carts, rs_cart_items;
-- fixture: CREATE TABLE rs_carts (id INT PRIMARY KEY);
-- fixture: CREATE TABLE rs_cart_items (cart INT, qty INT);
-- fixture: INSERT INTO rs_carts VALUES (1), (2);
-- fixture: INSERT INTO rs_cart_items VALUES (1, 2), (1, 3), (2, 4);
-- call: SELECT rs_cart_total(1), rs_cart_total(3);
-- result: 5|0
CREATE FUNCTION dbo.rs_cart_total (@cart INT) RETURNS INT AS
BEGIN
  RETURN (SELECT COALESCE(SUM(qty), 0) FROM rs_cart_items WHERE cart = @cart)
END
