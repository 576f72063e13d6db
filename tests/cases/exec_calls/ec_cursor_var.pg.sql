CREATE OR REPLACE PROCEDURE ec_cursor_var ( INOUT vtotal INT DEFAULT NULL, INOUT vlast INT DEFAULT NULL) AS $$
  DECLARE v_qty INT;
  v_items REFCURSOR;
  fetched_v_qty v_qty%TYPE;
  fetched_vlast vlast%TYPE;
BEGIN
  vtotal := 0;
  OPEN v_items FOR
    SELECT qty FROM ec_items ORDER BY id NULLS FIRST;
  FETCH NEXT FROM v_items INTO fetched_v_qty;
  IF FOUND THEN v_qty := fetched_v_qty; END IF;
  WHILE FOUND
  LOOP
    vtotal := vtotal + v_qty;
    FETCH NEXT FROM v_items INTO fetched_v_qty;
    IF FOUND THEN v_qty := fetched_v_qty; END IF;
  END LOOP;
  CLOSE v_items;
  OPEN v_items SCROLL FOR SELECT qty FROM ec_items ORDER BY id NULLS FIRST;
  FETCH LAST FROM v_items INTO fetched_vlast;
  IF FOUND THEN vlast := fetched_vlast; END IF;
  CLOSE v_items;
END;
$$ LANGUAGE plpgsql;
