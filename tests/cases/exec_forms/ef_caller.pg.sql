CREATE OR REPLACE PROCEDURE ef_caller ( INOUT vlast INT DEFAULT NULL) AS $$
  DECLARE v_proc VARCHAR(128) = 'ef_target';
  update_row RECORD;
BEGIN
  EXECUTE format('CALL %s($1)', v_proc) USING 1;
  EXECUTE format('CALL %s(vc => $1, va => $2)', v_proc) USING 'x', 2;
  CALL sp_ef_add(1);
  FOR update_row IN UPDATE ef_log SET b = b * (7), c = c || ('-y') WHERE a = 3 RETURNING a + 9 AS c1 LOOP vlast := update_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
