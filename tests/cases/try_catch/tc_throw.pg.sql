CREATE OR REPLACE PROCEDURE tc_throw ( vn INT) AS $$
  DECLARE v_m VARCHAR(100);
BEGIN
  v_m := 'limit reached';
  IF vn = 1
  THEN
    BEGIN
      RAISE EXCEPTION USING MESSAGE = v_m, DETAIL = 'T-SQL error 50010, state 3', ERRCODE = 'P0001';
    EXCEPTION WHEN OTHERS THEN
      INSERT INTO tc_throw_log (msg) VALUES ('caught: ' || SQLERRM);
    END;
  ELSE
    RAISE EXCEPTION USING MESSAGE = v_m, DETAIL = 'T-SQL error 50010, state 3', ERRCODE = 'P0001';
  END IF;
  INSERT INTO tc_throw_log (msg) VALUES ('after');
END;
$$ LANGUAGE plpgsql;
