-- note: a result set that calls a user function gives the totals from before the DELETE that follows it (5 and 4), with or without FROM, not those the function reads when the caller fetches (0)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_carts, rs_cart_items;
-- fixture: CREATE TABLE rs_carts (id INT PRIMARY KEY);
-- fixture: CREATE TABLE rs_cart_items (cart INT, qty INT);
-- fixture: INSERT INTO rs_carts VALUES (1), (2);
-- fixture: INSERT INTO rs_cart_items VALUES (1, 2), (1, 3), (2, 4);
-- needs: rs_cart_total
-- call: BEGIN;
-- call: CALL rs_function_value(1, 'cart_rows', 'all_rows');
-- call: FETCH ALL FROM cart_rows;
-- call: FETCH ALL FROM all_rows;
-- call: COMMIT;
-- result: cart_rows|all_rows
-- result: 1|5
-- result: 1|5
-- result: 2|4
CREATE PROCEDURE rs_function_value @cart INT AS
BEGIN
  SET NOCOUNT ON
  SELECT @cart AS cart, dbo.rs_cart_total(@cart) AS total
  SELECT c.id, dbo.rs_cart_total(c.id) AS total FROM rs_carts c WHERE c.id >= @cart ORDER BY c.id
  DELETE FROM rs_cart_items WHERE cart >= @cart
END
