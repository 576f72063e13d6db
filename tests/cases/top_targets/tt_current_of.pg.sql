CREATE OR REPLACE PROCEDURE tt_current_of() AS $$
  DECLARE v_id INT; v_qty INT;
  c CURSOR FOR SELECT id, qty FROM tt_item;
  fetched_v_id v_id%TYPE;
  fetched_v_qty v_qty%TYPE;
BEGIN
  DELETE FROM tt_item;
  INSERT INTO tt_item (id, qty) SELECT id, qty FROM tt_src;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_v_qty;
  IF FOUND THEN v_id := fetched_v_id; v_qty := fetched_v_qty; END IF;
  WHILE FOUND
  LOOP
    UPDATE tt_item SET qty = v_qty * v_id * 2 WHERE CURRENT OF c;
    FETCH NEXT FROM c INTO fetched_v_id, fetched_v_qty;
    IF FOUND THEN v_id := fetched_v_id; v_qty := fetched_v_qty; END IF;
  END LOOP;
  CLOSE c;
  DELETE FROM tt_item WHERE id = 2;
  PERFORM pellador_key_lock('tt_item', 'id', CAST(s.id AS TEXT)) FROM (SELECT 3 AS id, 4 AS qty UNION ALL SELECT 4, 0) s;
  MERGE INTO tt_item AS d USING (SELECT 3 AS id, 4 AS qty UNION ALL SELECT 4, 0) s ON d.id = s.id
    WHEN MATCHED THEN UPDATE SET qty = d.qty + s.qty
    WHEN NOT MATCHED THEN INSERT (id, qty) VALUES (s.id, s.qty);
END;
$$ LANGUAGE plpgsql;
