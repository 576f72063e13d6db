CREATE OR REPLACE PROCEDURE rs_own_cursor(INOUT cur_1 refcursor DEFAULT NULL) AS $$
  DECLARE v_total INT = 0; v_qty INT; v_rows INT = 0;
  DECLARE cur CURSOR FOR SELECT qty FROM rs_own_items ORDER BY id NULLS FIRST;
  fetched_v_qty v_qty%TYPE;
BEGIN
  OPEN cur;
  FETCH NEXT FROM cur INTO fetched_v_qty;
  IF FOUND THEN v_qty := fetched_v_qty; END IF;
  WHILE FOUND
  LOOP
    v_total := v_total + v_qty;
    v_rows := v_rows + 1;
    FETCH NEXT FROM cur INTO fetched_v_qty;
    IF FOUND THEN v_qty := fetched_v_qty; END IF;
  END LOOP;
  CLOSE cur;
  OPEN cur_1 FOR SELECT v_total AS total, v_rows AS counted;
END;
$$ LANGUAGE plpgsql;
