CREATE OR REPLACE PROCEDURE pp_cursor_plain() AS $$
  DECLARE v_q INT;
  DECLARE c CURSOR FOR SELECT qty FROM pp_items;
BEGIN
  OPEN c;
  FETCH c INTO v_q;
  WHILE FOUND
  LOOP
    v_q := v_q + 1;
    FETCH c INTO v_q;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
