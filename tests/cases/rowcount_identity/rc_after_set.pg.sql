CREATE OR REPLACE PROCEDURE rc_after_set ( INOUT vafter_set INT, INOUT vwith_error INT, INOUT vbranch INT, INOUT verr INT) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  UPDATE rc_set_t SET n = n + 1;
  verr := 0;
  vafter_set := 1;
  UPDATE rc_set_t SET n = n + 1;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  verr := 0; vwith_error := v_sqlrowcount;
  UPDATE rc_set_t SET n = n + 1;
  vbranch := 0;
  IF 1 = 1 THEN vbranch := 1;
  END IF;
END;
$$ LANGUAGE plpgsql;
