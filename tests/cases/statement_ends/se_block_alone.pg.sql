CREATE OR REPLACE  FUNCTION se_block_alone (vn INT) RETURNS INT AS $$
  DECLARE v_r INT; v_i INT = 0;
BEGIN
  BEGIN v_r := 1; END; v_r := v_r + 1;
  BEGIN
    BEGIN v_r := v_r * 10; END;
    BEGIN v_r := v_r + vn; END;
  END;
  BEGIN END;
  IF vn > 0
  THEN
    BEGIN v_r := v_r + 100; END;
  ELSE BEGIN v_r := v_r - 17; END; END IF;
  WHILE v_i < vn
  LOOP
    BEGIN v_i := v_i + 1; END;
    v_r := v_r + 1;
  END LOOP;
  BEGIN
    BEGIN v_r := v_r + v_i / (vn - 1); END;
  EXCEPTION WHEN OTHERS THEN
    BEGIN v_r := -v_r; END;
  END;
  BEGIN
    v_r := v_r * 2;
  END;
  RETURN v_r;
END;
$$ LANGUAGE plpgsql;
