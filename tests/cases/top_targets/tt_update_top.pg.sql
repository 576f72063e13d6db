CREATE OR REPLACE PROCEDURE tt_update_top ( vn INT) AS $$
BEGIN
  UPDATE tt_job SET done = 1 WHERE ctid IN (SELECT ctid FROM tt_job WHERE done = 0 LIMIT vn FOR UPDATE);
END;
$$ LANGUAGE plpgsql;
