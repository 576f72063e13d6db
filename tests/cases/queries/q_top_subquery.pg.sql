CREATE OR REPLACE PROCEDURE q_top_subquery ( INOUT vsum INT DEFAULT NULL, INOUT vrows INT DEFAULT NULL) AS $$
BEGIN
  SELECT trunc_for_int(SUM(id)) INTO vsum FROM (SELECT id FROM q_ts_item ORDER BY id NULLS FIRST LIMIT (SELECT n FROM q_ts_quota WHERE kind = 'read')) AS firsts;
  SELECT COUNT(*) INTO vrows FROM (SELECT * FROM q_ts_item LIMIT (SELECT n FROM q_ts_quota WHERE kind = 'read')) AS s;
  UPDATE q_ts_item SET done = 1 WHERE ctid IN (SELECT ctid FROM q_ts_item WHERE id > 8 LIMIT (SELECT n FROM q_ts_quota WHERE kind = 'mark'));
  DELETE FROM q_ts_item WHERE ctid IN (SELECT ctid FROM q_ts_item WHERE id < 5 LIMIT (SELECT n FROM q_ts_quota WHERE kind = 'drop'));
END;
$$ LANGUAGE plpgsql;
