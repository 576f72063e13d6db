CREATE OR REPLACE PROCEDURE rs_identity_value ( vk INT, INOUT cur refcursor DEFAULT NULL) AS $$
DECLARE v_scope_identity NUMERIC;
BEGIN
  INSERT INTO rs_queue (k) VALUES (vk);
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('rs_queue') END, v_scope_identity);
  OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT session_identity() AS RowId, v_scope_identity AS ScopeId, vk AS k) SELECT * FROM result_rows;
  MOVE FORWARD ALL IN cur;
  MOVE ABSOLUTE 0 IN cur;
  INSERT INTO rs_queue_log (k) VALUES (vk);
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('rs_queue_log') END, v_scope_identity);
END;
$$ LANGUAGE plpgsql;
