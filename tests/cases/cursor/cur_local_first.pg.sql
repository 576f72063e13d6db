CREATE OR REPLACE PROCEDURE cur_local_first ( vmin INT, INOUT vfound INT DEFAULT NULL) AS $$
  DECLARE v_v INT;
  DECLARE c CURSOR FOR SELECT v FROM cur_lc_values ORDER BY v NULLS FIRST;
  fetched_v_v v_v%TYPE;
BEGIN
  c := NULL;
  vfound := -1;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_v;
  IF FOUND THEN v_v := fetched_v_v; END IF;
  WHILE FOUND
  LOOP
    IF v_v >= vmin
    THEN
      vfound := v_v;
      IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
      RETURN;
    END IF;
    FETCH NEXT FROM c INTO fetched_v_v;
    IF FOUND THEN v_v := fetched_v_v; END IF;
  END LOOP;
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
END;
$$ LANGUAGE plpgsql;
