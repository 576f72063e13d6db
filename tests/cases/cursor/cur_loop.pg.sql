CREATE OR REPLACE PROCEDURE cur_loop ( INOUT vtotal INT DEFAULT NULL) AS $$
  DECLARE v_id INT; v_name VARCHAR(50);
  DECLARE c CURSOR FOR
    SELECT id, name FROM cur_items WHERE id > 0;
    fetched_v_id v_id%TYPE;
    fetched_v_name v_name%TYPE;
BEGIN
  c := NULL;
  vtotal := 0;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_v_name;
  IF FOUND THEN v_id := fetched_v_id; v_name := fetched_v_name; END IF;
  WHILE FOUND
  LOOP
    vtotal := vtotal + v_id;
    FETCH NEXT FROM c INTO fetched_v_id, fetched_v_name;
    IF FOUND THEN v_id := fetched_v_id; v_name := fetched_v_name; END IF;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
