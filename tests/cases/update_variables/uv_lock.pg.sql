CREATE OR REPLACE PROCEDURE uv_lock ( vid INT, INOUT vold INT DEFAULT NULL, INOUT vrows INT DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT; update_row RECORD;
BEGIN
  vold := -1;
  PERFORM FROM uv_locks WHERE id = vid FOR UPDATE;
  v_sqlrowcount := 0; FOR update_row IN UPDATE uv_locks
    SET locked = 1
    FROM (SELECT deleted_row.ctid, deleted_row FROM uv_locks AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE id = vid AND uv_locks.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).locked AS c1 LOOP v_sqlrowcount := v_sqlrowcount + 1; vold := update_row.c1; END LOOP;
  vrows := v_sqlrowcount;
END;
$$ LANGUAGE plpgsql;
