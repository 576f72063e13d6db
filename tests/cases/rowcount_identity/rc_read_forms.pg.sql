CREATE OR REPLACE PROCEDURE rc_read_forms ( vmin INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  return_status := 0;
  UPDATE rc_rf_items SET qty = qty + 1 WHERE id >= vmin;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT v_sqlrowcount AS updated) SELECT * FROM result_rows;
  MOVE FORWARD ALL IN cur;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  MOVE ABSOLUTE 0 IN cur;
  INSERT INTO rc_rf_log (n) VALUES (v_sqlrowcount);
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  DELETE FROM rc_rf_items WHERE id <= v_sqlrowcount + 1;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  CALL rc_rf_note(v_sqlrowcount);
  INSERT INTO rc_rf_items (id, qty) VALUES (10, 5), (11, 5), (12, 5);
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  CALL rc_rf_note(vn => v_sqlrowcount);
  OPEN cur2 SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT id, qty FROM rc_rf_items WHERE qty >= 2 ORDER BY id NULLS FIRST) SELECT * FROM result_rows;
  MOVE FORWARD ALL IN cur2;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  MOVE ABSOLUTE 0 IN cur2;
  return_status := COALESCE(v_sqlrowcount, 0); RETURN;
END;
$$ LANGUAGE plpgsql;
