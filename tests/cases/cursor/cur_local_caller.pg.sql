CREATE OR REPLACE PROCEDURE cur_local_caller ( INOUT vout VARCHAR(40) DEFAULT NULL) AS $$
  DECLARE v_a INT; v_b INT; v_c INT; v_d INT;
BEGIN
  vout := CAST(vout AS VARCHAR(40));
  CALL cur_local_first(3, v_a);
  CALL cur_local_first(4, v_b);
  CALL cur_local_first(9, v_c);
  CALL cur_local_first(1, v_d);
  vout := CAST(CAST(pellador_fit_text(v_a, 10, 'varchar') AS VARCHAR(10)) || ',' || CAST(pellador_fit_text(v_b, 10, 'varchar') AS VARCHAR(10)) || ',' || CAST(pellador_fit_text(v_c, 10, 'varchar') AS VARCHAR(10)) || ',' || CAST(pellador_fit_text(v_d, 10, 'varchar') AS VARCHAR(10)) AS VARCHAR(40));
END;
$$ LANGUAGE plpgsql;
