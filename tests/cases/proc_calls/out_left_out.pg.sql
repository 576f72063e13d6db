CREATE OR REPLACE PROCEDURE pc_add_order ( vCustomerID CHAR(5), vTotal NUMERIC(19,4), INOUT vOrderID INT DEFAULT NULL) AS $$
DECLARE v_scope_identity NUMERIC;
BEGIN
  vCustomerID := CAST(vCustomerID AS CHAR(5));
  vTotal := CAST(vTotal AS NUMERIC(19,4));
  INSERT INTO pc_orders (customerid, total) VALUES (vCustomerID, vTotal);
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('pc_orders') END, v_scope_identity);
  vOrderID := v_scope_identity;
END;
$$ LANGUAGE plpgsql;
CREATE OR REPLACE PROCEDURE pc_order_total ( INOUT vTotal NUMERIC(19,4), vOrderID INT) AS $$
DECLARE select_row RECORD;
BEGIN
  vTotal := CAST(vTotal AS NUMERIC(19,4));
  FOR select_row IN SELECT CAST(total AS NUMERIC(19,4)) AS c1 FROM pc_orders WHERE orderid = vOrderID LOOP vTotal := select_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
