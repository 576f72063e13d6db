CREATE OR REPLACE  FUNCTION cur_local_return (vmin INT) RETURNS INT AS $$
  DECLARE v_v INT;
  DECLARE c CURSOR FOR SELECT v FROM cur_lc_values ORDER BY v NULLS FIRST;
  fetched_v_v v_v%TYPE;
BEGIN
  c := NULL;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_v;
  IF FOUND THEN v_v := fetched_v_v; END IF;
  WHILE FOUND
  LOOP
    IF v_v >= vmin THEN IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF; RETURN v_v;
    END IF;
    FETCH NEXT FROM c INTO fetched_v_v;
    IF FOUND THEN v_v := fetched_v_v; END IF;
  END LOOP;
  CLOSE c;
  RETURN -1;
END;
$$ LANGUAGE plpgsql;
