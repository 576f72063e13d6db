CREATE OR REPLACE PROCEDURE ty_yes_no_call ( INOUT vOut varchar(40) DEFAULT NULL )
AS $$
  DECLARE v_a varchar(10); v_b varchar(10); v_c varchar(10); v_flag ty_yes_no;
BEGIN
  vOut := CAST(vOut AS VARCHAR(40));
  CALL ty_yes_no_flag(FALSE, v_a);
  CALL ty_yes_no_flag(TRUE, v_b);
  CALL ty_yes_no_flag(vResult => v_c);
  v_flag := FALSE;
  vOut := v_a || ',' || v_b || ',' || v_c || ',' || CASE WHEN v_flag = FALSE THEN 't' ELSE 'f' END;
END;
$$ LANGUAGE plpgsql;
