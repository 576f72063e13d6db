CREATE OR REPLACE PROCEDURE cur_redeclare_again ( INOUT vnames VARCHAR(20) DEFAULT NULL) AS $$
  DECLARE v_name VARCHAR(10);
  DECLARE c REFCURSOR; c$query INT := 1;
  fetched_v_name v_name%TYPE;
BEGIN
  vnames := CAST(vnames AS VARCHAR(20));
  OPEN c FOR SELECT name FROM cur_ra_t WHERE id = 1;
  FETCH NEXT FROM c INTO fetched_v_name;
  IF FOUND THEN v_name := fetched_v_name; END IF;
  vnames := v_name;
  CLOSE c;
  c$query := 2;
  OPEN c FOR SELECT name FROM cur_ra_t WHERE id = 2;
  FETCH NEXT FROM c INTO fetched_v_name;
  IF FOUND THEN v_name := fetched_v_name; END IF;
  vnames := CAST(vnames || ',' || v_name AS VARCHAR(20));
  CLOSE c;
  CASE c$query
    WHEN 1 THEN OPEN c FOR SELECT name FROM cur_ra_t WHERE id = 1;
    WHEN 2 THEN OPEN c FOR SELECT name FROM cur_ra_t WHERE id = 2;
  END CASE;
  FETCH NEXT FROM c INTO fetched_v_name;
  IF FOUND THEN v_name := fetched_v_name; END IF;
  vnames := CAST(vnames || ',' || v_name AS VARCHAR(20));
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
