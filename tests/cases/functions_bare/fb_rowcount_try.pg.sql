CREATE OR REPLACE PROCEDURE fb_touch ( vid INT, INOUT vr INT DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  UPDATE fb_k SET v = v + 1 WHERE id = vid;
  BEGIN
    GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
    IF v_sqlrowcount = 0 THEN
      vr := -1;
    ELSE
      vr := 1;
    END IF;
  EXCEPTION WHEN OTHERS THEN
    vr := -2;
  END;
END;
$$ LANGUAGE plpgsql;
