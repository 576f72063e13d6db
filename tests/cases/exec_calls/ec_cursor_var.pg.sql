CREATE OR REPLACE PROCEDURE ec_cursor_var ( INOUT vtotal INT, INOUT vlast INT) AS $$
  DECLARE v_qty INT;
  v_items REFCURSOR;
BEGIN
  vtotal := 0;
  OPEN v_items FOR
    SELECT qty FROM ec_items ORDER BY id NULLS FIRST;
  FETCH NEXT FROM v_items INTO v_qty;
  WHILE FOUND
  LOOP
    vtotal := vtotal + v_qty;
    FETCH NEXT FROM v_items INTO v_qty;
  END LOOP;
  CLOSE v_items;
  OPEN v_items SCROLL FOR SELECT qty FROM ec_items ORDER BY id NULLS FIRST;
  FETCH LAST FROM v_items INTO vlast;
  CLOSE v_items;
END;
$$ LANGUAGE plpgsql;
