CREATE OR REPLACE PROCEDURE ex_fetch ( INOUT vtotal INT DEFAULT NULL) AS $$
  DECLARE v_n INT; v_max INT;
  DECLARE c CURSOR FOR SELECT n FROM ex_nums ORDER BY n NULLS FIRST;
  fetched_v_n v_n%TYPE;
BEGIN
  v_max := (SELECT MAX(n) FROM ex_nums) + 1;
  vtotal := 0;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_n;
  IF FOUND THEN v_n := fetched_v_n; END IF;
  WHILE FOUND
  LOOP
    IF v_n >= 3 THEN vtotal := vtotal + (v_n);
    END IF;
    IF v_n <= 1 THEN vtotal := vtotal + (100);
    END IF;
    FETCH NEXT FROM c INTO fetched_v_n;
    IF FOUND THEN v_n := fetched_v_n; END IF;
  END LOOP;
  IF NOT FOUND THEN
    vtotal := vtotal + (v_max * 1000);
  END IF;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
