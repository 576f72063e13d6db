CREATE OR REPLACE PROCEDURE rsl_checkout ( vUserId INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM CartId, ProductId, Quantity FROM rsl_cart WHERE UserId = vUserId ORDER BY CartId NULLS FIRST FOR UPDATE OF rsl_cart;
  OPEN cur FOR SELECT CartId, ProductId, Quantity FROM rsl_cart WHERE UserId = vUserId ORDER BY CartId NULLS FIRST;
  DELETE FROM rsl_cart WHERE UserId = vUserId;
  OPEN cur2 FOR SELECT 'Checkout successful' AS message;
END;
$$ LANGUAGE plpgsql;
