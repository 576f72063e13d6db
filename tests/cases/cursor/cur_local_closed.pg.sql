CREATE OR REPLACE  FUNCTION cur_local_closed (vbelow INT) RETURNS INT AS $$
  DECLARE v_v INT; v_n INT = 0;
  DECLARE c CURSOR FOR SELECT v FROM cur_lc_values WHERE v < vbelow;
  fetched_v_v v_v%TYPE;
BEGIN
  c := NULL;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_v;
  IF FOUND THEN v_v := fetched_v_v; END IF;
  WHILE FOUND
  LOOP
    v_n := v_n + 1;
    FETCH NEXT FROM c INTO fetched_v_v;
    IF FOUND THEN v_v := fetched_v_v; END IF;
  END LOOP;
  CLOSE c;
  RETURN v_n;
END;
$$ LANGUAGE plpgsql;
