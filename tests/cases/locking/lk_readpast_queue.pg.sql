CREATE OR REPLACE PROCEDURE lk_readpast_queue ( vworker VARCHAR(10)) AS $$
  DECLARE v_id INT;
  select_row RECORD;
BEGIN
  vworker := CAST(vworker AS VARCHAR(10));
  FOR select_row IN SELECT trunc_for_int(id) AS c1 FROM lk_rp_queue WHERE taken_by IS NULL ORDER BY id NULLS FIRST LIMIT 1 FOR UPDATE OF lk_rp_queue SKIP LOCKED LOOP v_id := select_row.c1; END LOOP;
  UPDATE lk_rp_queue SET taken_by = vworker WHERE id = v_id;
END;
$$ LANGUAGE plpgsql;
