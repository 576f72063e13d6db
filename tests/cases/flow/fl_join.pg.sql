CREATE OR REPLACE PROCEDURE fl_join ( vid INT) AS $$
  DECLARE v_y INT;
BEGIN
  IF EXISTS (SELECT 1 FROM flow_t1 WHERE id = vid) THEN
    SELECT trunc_for_int(b.y) INTO v_y FROM flow_t1 a INNER JOIN flow_t2 b ON a.id = b.id WHERE a.id = vid;
  END IF;
END;
$$ LANGUAGE plpgsql;
