CREATE OR REPLACE PROCEDURE q_nulls_rows ( vskip INT, INOUT vlist VARCHAR(50) DEFAULT NULL, INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_name VARCHAR(10);
  c CURSOR FOR SELECT name FROM q_nr_items ORDER BY code NULLS FIRST, id NULLS FIRST;
  fetched_v_name v_name%TYPE;
BEGIN
  vlist := CAST(vlist AS VARCHAR(50));
  c := NULL;
  vlist := '';
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_name;
  IF FOUND THEN v_name := fetched_v_name; END IF;
  WHILE FOUND
  LOOP
    vlist := CAST(vlist || CASE WHEN vlist = '' THEN '' ELSE ',' END || v_name AS VARCHAR(50));
    FETCH NEXT FROM c INTO fetched_v_name;
    IF FOUND THEN v_name := fetched_v_name; END IF;
  END LOOP;
  CLOSE c;
  DELETE FROM q_nr_picked;
  INSERT INTO q_nr_picked (id) SELECT id FROM q_nr_items ORDER BY code DESC NULLS LAST LIMIT 2;
  OPEN cur FOR SELECT id, name FROM q_nr_items ORDER BY code DESC NULLS LAST, id NULLS FIRST OFFSET vskip ROWS FETCH NEXT 2 ROWS ONLY;
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
END;
$$ LANGUAGE plpgsql;
