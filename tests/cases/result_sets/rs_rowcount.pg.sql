CREATE OR REPLACE PROCEDURE rs_rowcount ( vbefore DATE, INOUT cur refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  return_status := 0;
  OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT id, nextval('rs_rc_seq') AS n FROM rs_invoices WHERE due < vbefore) SELECT * FROM result_rows;
  MOVE FORWARD ALL IN cur;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  MOVE ABSOLUTE 0 IN cur;
  IF v_sqlrowcount = 0 THEN return_status := 1; RETURN;
  END IF;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
