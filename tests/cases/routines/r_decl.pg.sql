CREATE OR REPLACE PROCEDURE r_decl ( vn INT) AS $$
  DECLARE v_a INT = 1; v_b VARCHAR(10) = 'x';
  v_c DECIMAL(10,2);
BEGIN
  v_c := v_a * vn;
  v_b := CAST(v_b || 'y' AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
