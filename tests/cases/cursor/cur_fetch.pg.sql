CREATE OR REPLACE PROCEDURE cur_fetch() AS $$
  DECLARE v_id INT; v_name VARCHAR(50);
  DECLARE c CURSOR FOR SELECT id, name FROM cur_items;
  DECLARE s SCROLL CURSOR FOR SELECT id FROM cur_items;
  fetched_v_id v_id%TYPE;
  fetched_v_name TEXT;
BEGIN
  c := NULL;
  s := NULL;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_v_name;
  IF FOUND THEN v_id := fetched_v_id; v_name := CAST(fetched_v_name AS VARCHAR(50)); END IF;
  FETCH c INTO fetched_v_id, fetched_v_name;
  IF FOUND THEN v_id := fetched_v_id; v_name := CAST(fetched_v_name AS VARCHAR(50)); END IF;
  OPEN s;
  FETCH FIRST FROM s INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  FETCH LAST FROM s INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  FETCH PRIOR FROM s INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  FETCH ABSOLUTE 2 FROM s INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  FETCH RELATIVE -1 FROM s INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
  IF s::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE s; END IF;
END;
$$ LANGUAGE plpgsql;
