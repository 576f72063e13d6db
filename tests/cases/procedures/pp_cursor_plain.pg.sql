CREATE OR REPLACE PROCEDURE pp_cursor_plain() AS $$
  DECLARE v_q INT;
  DECLARE c CURSOR FOR SELECT qty FROM pp_items;
  fetched_v_q v_q%TYPE;
BEGIN
  OPEN c;
  FETCH c INTO fetched_v_q;
  IF FOUND THEN v_q := fetched_v_q; END IF;
  WHILE FOUND
  LOOP
    v_q := v_q + 1;
    FETCH c INTO fetched_v_q;
    IF FOUND THEN v_q := fetched_v_q; END IF;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
