CREATE OR REPLACE PROCEDURE cur_fetch() AS $$
  DECLARE v_id INT; v_name VARCHAR(50);
  DECLARE c CURSOR FOR SELECT id, name FROM cur_items;
  DECLARE s SCROLL CURSOR FOR SELECT id FROM cur_items;
BEGIN
  c := NULL;
  s := NULL;
  OPEN c;
  FETCH NEXT FROM c INTO v_id, v_name;
  FETCH c INTO v_id, v_name;
  OPEN s;
  FETCH FIRST FROM s INTO v_id;
  FETCH LAST FROM s INTO v_id;
  FETCH PRIOR FROM s INTO v_id;
  FETCH ABSOLUTE 2 FROM s INTO v_id;
  FETCH RELATIVE -1 FROM s INTO v_id;
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
  IF s::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE s; END IF;
END;
$$ LANGUAGE plpgsql;
