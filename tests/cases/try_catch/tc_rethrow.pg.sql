CREATE OR REPLACE PROCEDURE tc_rethrow ( vd INT) AS $$
  DECLARE v_x INT;
BEGIN
  BEGIN
    INSERT INTO tc_rows (id, note) VALUES (1, 'try');
    v_x := 10 / vd;
  EXCEPTION WHEN OTHERS THEN
    INSERT INTO tc_rows (id, note) VALUES (2, 'catch');
    IF vd = 0 THEN
      RAISE;
    END IF;
    INSERT INTO tc_rows (id, note) VALUES (3, 'not reached');
  END;
END;
$$ LANGUAGE plpgsql;
