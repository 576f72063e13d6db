CREATE OR REPLACE PROCEDURE cur_local_first ( vmin INT, INOUT vfound INT) AS $$
  DECLARE v_v INT;
  DECLARE c CURSOR FOR SELECT v FROM cur_lc_values ORDER BY v NULLS FIRST;
BEGIN
  c := NULL;
  vfound := -1;
  OPEN c;
  FETCH NEXT FROM c INTO v_v;
  WHILE FOUND
  LOOP
    IF v_v >= vmin
    THEN
      vfound := v_v;
      IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
      RETURN;
    END IF;
    FETCH NEXT FROM c INTO v_v;
  END LOOP;
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
END;
$$ LANGUAGE plpgsql;
