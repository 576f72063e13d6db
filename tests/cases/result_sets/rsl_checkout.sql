-- note: a result set read with UPDLOCK returns the cart as its SELECT found it, though the DELETE after it empties the cart before the client fetches; the rows are locked where the SELECT stands
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rsl_cart;
-- fixture: CREATE TABLE rsl_cart (cartid INT PRIMARY KEY, userid INT, productid INT, quantity INT);
-- fixture: INSERT INTO rsl_cart VALUES (1, 7, 100, 2), (2, 7, 101, 1), (3, 8, 100, 5);
-- call: BEGIN;
-- call: CALL rsl_checkout(7, 'cart', 'done');
-- call: FETCH ALL FROM cart;
-- call: FETCH ALL FROM done;
-- call: COMMIT;
-- call: SELECT string_agg(cartid::text, ',' ORDER BY cartid) FROM rsl_cart;
-- result: cart|done
-- result: 1|100|2
-- result: 2|101|1
-- result: Checkout successful
-- result: 3
CREATE PROCEDURE dbo.rsl_checkout @UserId INT AS
BEGIN
  SET NOCOUNT ON
  SELECT CartId, ProductId, Quantity FROM dbo.rsl_cart WITH (UPDLOCK, ROWLOCK) WHERE UserId = @UserId ORDER BY CartId
  DELETE FROM dbo.rsl_cart WHERE UserId = @UserId
  SELECT 'Checkout successful' AS message
END
