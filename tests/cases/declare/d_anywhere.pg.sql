CREATE OR REPLACE PROCEDURE d_anywhere ( vn INT) AS $$
DECLARE
  v_i INT;
    v_step INT;
    v_extra INT;
    v_msg VARCHAR(20);
  c1 CURSOR FOR SELECT id FROM d_any_t ORDER BY id NULLS FIRST;
  v_id INT;
  fetched_v_id v_id%TYPE;
BEGIN
  c1 := NULL;
  TRUNCATE TABLE d_any_t RESTART IDENTITY;
  v_i := 0;
  WHILE v_i < vn
  LOOP
    v_step := 1;
    v_i := v_i + v_step;
    INSERT INTO d_any_t (id, qty) VALUES (v_i, v_i);
  END LOOP;
  RAISE NOTICE '%', 'rows';
  BEGIN
    v_extra := 4;
    INSERT INTO d_any_t (id, qty) VALUES (v_extra, v_extra);
  END;
  IF vn > 0 THEN
    v_msg := 'some';
  ELSE
    v_msg := 'none';
  END IF;
  OPEN c1;
  FETCH NEXT FROM c1 INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  CLOSE c1;
END;
$$ LANGUAGE plpgsql;
