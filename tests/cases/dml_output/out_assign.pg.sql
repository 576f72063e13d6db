CREATE OR REPLACE PROCEDURE out_next ( vname VARCHAR(20), INOUT vnext INT) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  UPDATE out_counter SET n = n + 1 WHERE name = vname RETURNING n INTO vnext;
END;
$$ LANGUAGE plpgsql;
