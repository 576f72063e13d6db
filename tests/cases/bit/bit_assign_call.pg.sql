CREATE OR REPLACE PROCEDURE bit_assign_call ( INOUT vout VARCHAR(40) DEFAULT NULL) AS $$
  DECLARE v_a INT; v_b INT; v_bit BOOLEAN; v_i INT = 5; v_bit2 BOOLEAN;
BEGIN
  vout := CAST(vout AS VARCHAR(40));
  CALL bit_assign_callee(vflag => TRUE, vn => v_a);
  CALL bit_assign_callee(FALSE, v_b);
  v_bit := (v_i) <> 0;
  v_bit2 := (CASE WHEN v_i > 10 THEN 1 ELSE 0 END) <> 0;
  vout := CAST(pellador_fit_text(v_a, 10, 'varchar') AS VARCHAR(10)) || ',' || CAST(pellador_fit_text(v_b, 10, 'varchar') AS VARCHAR(10)) || ',' || CASE WHEN v_bit = TRUE THEN '1' ELSE '0' END || ',' || CASE WHEN v_bit2 = TRUE THEN '1' ELSE '0' END;
END;
$$ LANGUAGE plpgsql;
