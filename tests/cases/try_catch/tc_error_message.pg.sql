CREATE OR REPLACE PROCEDURE tc_error_message ( vd INT) AS $$
  DECLARE v_m VARCHAR(200); v_x INT;
BEGIN
  BEGIN
    v_x := 10 / vd;
    INSERT INTO tc_log (msg) VALUES ('ok');
  EXCEPTION WHEN OTHERS THEN
    INSERT INTO tc_log (msg) VALUES (SQLERRM);
    v_m := CAST(SQLERRM AS VARCHAR(200));
    INSERT INTO tc_log (msg) VALUES ('again: ' || v_m);
  END;
END;
$$ LANGUAGE plpgsql;
