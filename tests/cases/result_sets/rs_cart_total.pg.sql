CREATE OR REPLACE  FUNCTION rs_cart_total (vcart INT) RETURNS INT AS $$
BEGIN
  RETURN trunc_for_int((SELECT COALESCE(SUM(qty), 0) FROM rs_cart_items WHERE cart = vcart));
END;
$$ LANGUAGE plpgsql;
