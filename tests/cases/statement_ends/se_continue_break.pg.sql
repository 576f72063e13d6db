CREATE OR REPLACE  FUNCTION se_continue_break (vlimit INT) RETURNS INT AS $$
  DECLARE v_i INT = 0; v_s INT = 0;
BEGIN
  WHILE 1 = 1
  LOOP
    v_i := v_i + 1;
    IF v_i > vlimit THEN EXIT;
    END IF;
    IF v_i % 3 = 0 THEN CONTINUE;
    END IF;
    IF v_s < 80 THEN v_s := v_s + v_i;
    ELSE EXIT;
    END IF;
  END LOOP;
  RETURN v_s;
END;
$$ LANGUAGE plpgsql;
 
