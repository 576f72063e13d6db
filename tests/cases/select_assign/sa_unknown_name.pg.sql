CREATE OR REPLACE  FUNCTION sa_user_id(vname VARCHAR(20)) RETURNS INT AS $$
  DECLARE v_id INT = 0;
  select_row RECORD;
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  FOR select_row IN SELECT trunc_for_int(id) AS c1 FROM sa_users WHERE name = vname LOOP v_id := select_row.c1; END LOOP;
  RETURN v_id;
END;
$$ LANGUAGE plpgsql;
