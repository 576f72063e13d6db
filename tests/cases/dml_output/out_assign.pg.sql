CREATE OR REPLACE PROCEDURE out_next ( vname VARCHAR(20), INOUT vnext INT DEFAULT NULL) AS $$
DECLARE update_row RECORD;
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  FOR update_row IN UPDATE out_counter SET n = n + 1 WHERE name = vname RETURNING n AS c1 LOOP vnext := update_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
