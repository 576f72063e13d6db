CREATE OR REPLACE PROCEDURE rc_batch ( vn INT) AS $$
DECLARE v_rowcount_limit INT DEFAULT 0;
BEGIN
  IF vn >= 0 THEN
    v_rowcount_limit := vn;
  END IF;
  UPDATE rc_stock SET done = CASE WHEN vn = 0 THEN 2 ELSE 1 END WHERE ctid IN (SELECT ctid FROM rc_stock WHERE done = 0 LIMIT NULLIF(v_rowcount_limit, 0) FOR UPDATE);
  INSERT INTO rc_log (id) SELECT id FROM rc_stock ORDER BY id NULLS FIRST LIMIT NULLIF(v_rowcount_limit, 0);
  v_rowcount_limit := 0;
END;
$$ LANGUAGE plpgsql;
