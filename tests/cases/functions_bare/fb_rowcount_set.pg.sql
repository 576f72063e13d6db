CREATE OR REPLACE PROCEDURE fb_fill ( vid INT) AS $$
  DECLARE v_n INT;
  v_sqlrowcount INT;
BEGIN
  UPDATE fb_s SET v = v + 1 WHERE id = vid;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  IF v_sqlrowcount = 0 THEN
    INSERT INTO fb_s (id, v) SELECT vid, 0 UNION ALL SELECT vid, 1;
  END IF;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  v_n := v_sqlrowcount;
  INSERT INTO fb_slog (n) VALUES (v_n);
END;
$$ LANGUAGE plpgsql;
