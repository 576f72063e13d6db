CREATE OR REPLACE PROCEDURE tc_error_numbers ( vkind INT) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  BEGIN
    IF vkind = 1 THEN INSERT INTO tc_num_parent VALUES (1, 'b');
    END IF;
    IF vkind = 2 THEN INSERT INTO tc_num_parent VALUES (2, NULL);
    END IF;
    IF vkind = 3 THEN INSERT INTO tc_num_child VALUES (9);
    END IF;
    IF vkind = 4 THEN INSERT INTO tc_num_parent VALUES (3, 'long');
    END IF;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    INSERT INTO tc_num_log (num) VALUES (error_number_of(SQLSTATE, v_error_detail));
  END;
END;
$$ LANGUAGE plpgsql;
