CREATE OR REPLACE PROCEDURE cur_fetch_kept ( INOUT vlast_name VARCHAR(20) DEFAULT NULL) AS $$
  DECLARE v_id INT; v_name VARCHAR(20); v_n INT = 0; v_none INT = -1;
  DECLARE c CURSOR FOR SELECT id, name FROM cur_kept_items ORDER BY id NULLS FIRST;
  e CURSOR FOR SELECT id FROM cur_kept_items WHERE id > 10;
  fetched_v_id v_id%TYPE;
  fetched_vlast_name vlast_name%TYPE;
  fetched_v_none v_none%TYPE;
BEGIN
  vlast_name := CAST(vlast_name AS VARCHAR(20));
  c := NULL;
  e := NULL;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_vlast_name;
  IF FOUND THEN v_id := fetched_v_id; vlast_name := fetched_vlast_name; END IF;
  WHILE FOUND
  LOOP
    v_n := v_n + 1;
    v_name := vlast_name;
    FETCH NEXT FROM c INTO fetched_v_id, fetched_vlast_name;
    IF FOUND THEN v_id := fetched_v_id; vlast_name := fetched_vlast_name; END IF;
  END LOOP;
  CLOSE c;
  OPEN e;
  FETCH NEXT FROM e INTO fetched_v_none;
  IF FOUND THEN v_none := fetched_v_none; END IF;
  CLOSE e;
  INSERT INTO cur_kept_log VALUES (v_id, v_name, v_n, v_none);
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
  IF e::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE e; END IF;
END;
$$ LANGUAGE plpgsql;
