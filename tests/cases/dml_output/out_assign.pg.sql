CREATE OR REPLACE PROCEDURE out_next ( vname VARCHAR(20), INOUT vnext INT) AS $$
BEGIN
  UPDATE out_counter SET n = n + 1 WHERE name = vname RETURNING n INTO vnext;
END;
$$ LANGUAGE plpgsql;
