CREATE OR REPLACE  FUNCTION cur_local_closed (vbelow INT) RETURNS INT AS $$
  DECLARE v_v INT; v_n INT = 0;
  DECLARE c CURSOR FOR SELECT v FROM cur_lc_values WHERE v < vbelow;
BEGIN
  c := NULL;
  OPEN c;
  FETCH NEXT FROM c INTO v_v;
  WHILE FOUND
  LOOP
    v_n := v_n + 1;
    FETCH NEXT FROM c INTO v_v;
  END LOOP;
  CLOSE c;
  RETURN v_n;
END;
$$ LANGUAGE plpgsql;
