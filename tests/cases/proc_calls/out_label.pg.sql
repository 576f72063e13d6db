CREATE OR REPLACE PROCEDURE pc_label ( vid INT) AS $$
  DECLARE v_c CHAR(16); v_v VARCHAR(16); v_k BIGINT;
BEGIN
  v_v := 'keep';
  v_k := 7;
  DECLARE call_arg1 VARCHAR(16); call_arg2 INT; BEGIN call_arg1 := v_c; call_arg2 := 3; CALL pc_code(vid, call_arg1, vn => call_arg2); v_c := call_arg1; END;
  DECLARE call_arg1 VARCHAR(16); call_arg2 INT; BEGIN call_arg1 := 'literal'; call_arg2 := 3; CALL pc_code(1, call_arg1, vn => call_arg2); END;
  DECLARE call_arg1 VARCHAR(16); call_arg2 INT; BEGIN call_arg1 := v_v; call_arg2 := 3; CALL pc_code(1, call_arg1, vn => call_arg2); END;
  DECLARE call_arg1 INT; call_arg2 VARCHAR(16); BEGIN call_arg1 := CAST(v_k AS INT); call_arg2 := v_v; CALL pc_code(vn => call_arg1, vid => 3, vcode => call_arg2); v_k := call_arg1; END;
  INSERT INTO pc_log (msg) VALUES (v_c);
  INSERT INTO pc_log (msg) VALUES (v_v);
  INSERT INTO pc_log (msg) VALUES (CAST(v_k AS VARCHAR(20)));
END;
$$ LANGUAGE plpgsql;
