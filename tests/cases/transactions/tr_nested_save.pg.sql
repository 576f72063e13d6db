CREATE OR REPLACE PROCEDURE tr_nested_save ( vid INT, vname VARCHAR(20))
AS $$
DECLARE
  v_tc INT;
  tran_count INT := 0;
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  v_tc := tran_count;
  IF v_tc = 0 THEN /* BEGIN TRANSACTION; */ tran_count := tran_count + 1; ELSE /* SAVE TRANSACTION sp_save; */
  END IF;
  BEGIN
    INSERT INTO tr_ns_items (id, name) VALUES (vid, vname);
    IF v_tc = 0 THEN /* COMMIT; */ tran_count := GREATEST(tran_count - 1, 0);
    END IF;
  EXCEPTION WHEN OTHERS THEN
    IF v_tc = 0 THEN /* the exception handler undid the transaction: ROLLBACK; */ tran_count := 0; ELSIF LEAST(tran_count, 1) <> -1 THEN /* the exception handler undid the work since the savepoint: ROLLBACK TRANSACTION sp_save; */
    END IF;
    RAISE;
  END;
END;
$$ LANGUAGE plpgsql;
