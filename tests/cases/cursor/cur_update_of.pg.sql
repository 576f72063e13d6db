CREATE OR REPLACE PROCEDURE cur_update_of() AS $$
  DECLARE v_id INT; v_factor INT;
  DECLARE c CURSOR FOR
    SELECT t.id, u.factor FROM cur_uo_t t JOIN cur_uo_u u ON u.id = t.id
    FOR UPDATE;
    fetched_v_id v_id%TYPE;
    fetched_v_factor v_factor%TYPE;
BEGIN
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_v_factor;
  IF FOUND THEN v_id := fetched_v_id; v_factor := fetched_v_factor; END IF;
  WHILE FOUND
  LOOP
    UPDATE cur_uo_t SET qty = qty * v_factor, note = 'x' WHERE CURRENT OF c;
    FETCH NEXT FROM c INTO fetched_v_id, fetched_v_factor;
    IF FOUND THEN v_id := fetched_v_id; v_factor := fetched_v_factor; END IF;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
