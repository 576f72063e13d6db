CREATE OR REPLACE PROCEDURE rc_delete_one() AS $$
DECLARE v_rowcount_limit INT DEFAULT 0;
BEGIN
  v_rowcount_limit := 1;
  DELETE FROM rc_q WHERE ctid IN (SELECT ctid FROM rc_q WHERE grp = 1 LIMIT NULLIF(v_rowcount_limit, 0) FOR UPDATE);
  v_rowcount_limit := 0;
  DELETE FROM rc_q WHERE ctid IN (SELECT ctid FROM rc_q WHERE grp = 2 LIMIT NULLIF(v_rowcount_limit, 0) FOR UPDATE);
END;
$$ LANGUAGE plpgsql;
