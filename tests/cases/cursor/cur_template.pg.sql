CREATE OR REPLACE PROCEDURE cur_template ( INOUT vtotal INT DEFAULT NULL) AS $$
  DECLARE v_id INT;
  DECLARE c CURSOR FOR SELECT id FROM cur_tpl_items ORDER BY id NULLS FIRST;
  fetched_v_id v_id%TYPE;
BEGIN
  vtotal := 0;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  WHILE (FOUND)
  LOOP
    IF (TRUE)
    THEN
      vtotal := vtotal + v_id;
    END IF;
    FETCH NEXT FROM c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
