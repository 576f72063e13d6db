CREATE OR REPLACE  FUNCTION se_begin_semicolon (vn INT) RETURNS INT AS $$
  DECLARE v_i INT = 0; v_s INT = 0;
BEGIN
  WHILE v_i < vn
  LOOP
    v_i := v_i + 1;
    IF v_i % 2 = 0
    THEN
      v_s := v_s + 10 * v_i;
    ELSE
      v_s := v_s + v_i;
    END IF;
  END LOOP;
  IF v_s > 30 THEN v_s := -v_s; END IF;
  RETURN v_s;
END;
$$ LANGUAGE plpgsql;
 
