CREATE OR REPLACE PROCEDURE rs_function_value ( vcart INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT vcart AS cart, rs_cart_total(vcart) AS total) SELECT * FROM result_rows;
  MOVE FORWARD ALL IN cur;
  MOVE ABSOLUTE 0 IN cur;
  OPEN cur2 SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT c.id, rs_cart_total(c.id) AS total FROM rs_carts c WHERE c.id >= vcart ORDER BY c.id NULLS FIRST) SELECT * FROM result_rows;
  MOVE FORWARD ALL IN cur2;
  MOVE ABSOLUTE 0 IN cur2;
  DELETE FROM rs_cart_items WHERE cart >= vcart;
END;
$$ LANGUAGE plpgsql;
