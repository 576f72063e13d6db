CREATE OR REPLACE PROCEDURE tt_delete_top ( vn INT) AS $$
BEGIN
  -- Batches of @n old rows that succeeded.
  DELETE FROM tt_hist WHERE ctid IN (SELECT ctid FROM tt_hist WHERE status = 1 -- done
    AND id < 19 LIMIT vn FOR UPDATE SKIP LOCKED);
  DELETE FROM tt_hist WHERE ctid IN (SELECT ctid FROM tt_hist WHERE status = 0 AND id < 19 LIMIT 2 FOR UPDATE);
  DELETE FROM tt_hist AS h WHERE h.id > 18;
  DELETE FROM tt_hist WHERE tt_hist.id = 0;
END;
$$ LANGUAGE plpgsql;
