CREATE OR REPLACE PROCEDURE fb_upsert ( vid INT, vv INT) AS $$
  DECLARE v_n INT; v_m INT;
  v_sqlrowcount INT;
BEGIN
  UPDATE fb_t SET v = vv WHERE id = vid;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  IF v_sqlrowcount = 0
  THEN
    INSERT INTO fb_t (id, v) VALUES (vid, vv);
    GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
    v_n := v_sqlrowcount;
  ELSE
    v_n := 0;
  END IF;
  UPDATE fb_t SET hits = hits + 1;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  v_m := v_sqlrowcount;
  INSERT INTO fb_log (id, n, m) VALUES (vid, v_n, v_m);
END;
$$ LANGUAGE plpgsql;
