CREATE OR REPLACE PROCEDURE fl_while ( vn INT) AS $$
  DECLARE v_i INT = 0; v_s INT = 0;
BEGIN
  WHILE v_i < vn
  LOOP
    v_i := v_i + 1;
    IF v_i % 2 = 0
    THEN
      v_s := v_s + v_i;
    ELSE
      IF v_i > 5 THEN v_s := v_s - 1;
      END IF;
    END IF;
  END LOOP;
  WHILE v_s > 100 LOOP v_s := v_s - 10;
  END LOOP;
END;
$$ LANGUAGE plpgsql;
