CREATE OR REPLACE PROCEDURE fl_goto ( vn INT) AS $$
  DECLARE v_i INT;
BEGIN
  v_i := 0;
  WHILE v_i < vn
  LOOP
    v_i := v_i + 1;
    <<next_i>>
    BEGIN
    IF v_i % 2 = 0 THEN EXIT next_i;
    END IF;
    INSERT INTO fl_goto_t (v) VALUES (v_i);
    END;
  END LOOP;
  <<done>>
  BEGIN
  IF vn > 3 THEN EXIT done;
  END IF;
  INSERT INTO fl_goto_t (v) VALUES (100);
END;
END;
$$ LANGUAGE plpgsql;
