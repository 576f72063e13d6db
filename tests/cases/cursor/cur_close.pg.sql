CREATE OR REPLACE PROCEDURE cur_close() AS $$
  DECLARE v_id INT;
  DECLARE c CURSOR FOR SELECT id FROM cur_items;
  fetched_v_id v_id%TYPE;
BEGIN
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  WHILE (FOUND)
  LOOP
    FETCH NEXT FROM c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
