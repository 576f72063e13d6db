CREATE OR REPLACE PROCEDURE pp_cursor_loop() AS $$
  DECLARE v_id INT; v_name VARCHAR(50);
  DECLARE c CURSOR FOR SELECT id, name FROM pp_items;
BEGIN
  c := NULL;
  OPEN c;
  FETCH NEXT FROM c INTO v_id, v_name;
  WHILE FOUND
  LOOP
    RAISE NOTICE '%', v_name;
    FETCH NEXT FROM c INTO v_id, v_name;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
