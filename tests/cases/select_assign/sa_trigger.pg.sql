CREATE OR REPLACE FUNCTION sa_orders_sum_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_total INT;
  v_last INT;
  select_row RECORD;
BEGIN
  v_total := 0; v_last := 0;
  FOR select_row IN SELECT trunc_for_int(id) AS c1, qty AS c2 FROM inserted WHERE qty IS NOT NULL ORDER BY id NULLS FIRST LOOP v_total := trunc_for_int(v_total + select_row.c2); v_last := select_row.c1; END LOOP;
  IF v_total = 0 THEN v_total := -1;
  END IF;
  INSERT INTO sa_order_log (total, last_id) VALUES (v_total, v_last);
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER sa_orders_sum AFTER INSERT 
ON sa_orders 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE sa_orders_sum_trigger_function();

