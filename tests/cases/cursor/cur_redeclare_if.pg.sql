CREATE OR REPLACE PROCEDURE cur_redeclare_if ( vmode INT, INOUT vtotal INT DEFAULT NULL) AS $$
  DECLARE v_id INT;
    c REFCURSOR; c$query INT;
    fetched_v_id v_id%TYPE;
BEGIN
  vtotal := 0;
  IF vmode = 1 THEN
    c$query := 1;
  ELSIF vmode = 2 THEN
    c$query := 2;
  ELSE
    c$query := 3;
  END IF;
  CASE c$query
    WHEN 1 THEN OPEN c FOR SELECT id FROM cur_rd_t WHERE id < 3;
    WHEN 2 THEN OPEN c FOR SELECT id * 10 FROM cur_rd_t WHERE id >= 3;
    WHEN 3 THEN OPEN c SCROLL FOR SELECT id FROM cur_rd_t WHERE id > 1 ORDER BY id NULLS FIRST;
  END CASE;
  FETCH NEXT FROM c INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  WHILE FOUND
  LOOP
    vtotal := vtotal + v_id;
    FETCH NEXT FROM c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
  END LOOP;
  IF vmode = 3
  THEN
    FETCH PRIOR FROM c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
    vtotal := vtotal * 100 + v_id;
  END IF;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
