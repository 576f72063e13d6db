CREATE OR REPLACE PROCEDURE ge_assignment_error ( vgrp INT, INOUT vavg INT DEFAULT NULL, INOUT verr INT DEFAULT NULL, INOUT vrows INT DEFAULT NULL, INOUT verr2 INT DEFAULT NULL )
AS $$
DECLARE v_sqlrowcount INT; v_error_detail TEXT; v_error_context TEXT; v_statement_error INT; select_row RECORD;
BEGIN
  vavg := -1;
  v_statement_error := 0;
  BEGIN
  v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(total / cnt) AS c1 FROM ge_ae_sums WHERE grp = vgrp LOOP v_sqlrowcount := v_sqlrowcount + 1; vavg := select_row.c1; END LOOP;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM); v_sqlrowcount := 0;
  END;
  verr := v_statement_error; vrows := v_sqlrowcount;
  v_statement_error := 0;
  BEGIN
  vavg := vavg + 100 / (vgrp - 2);
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  verr2 := v_statement_error;
END;
$$ LANGUAGE plpgsql;
