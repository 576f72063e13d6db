CREATE OR REPLACE  FUNCTION ex_compound (va INT) RETURNS VARCHAR(100) AS $$
  DECLARE v_x INT; v_s VARCHAR(100);
BEGIN
  v_x := va;
  v_s := 'x';
  v_x := v_x + (10);
  v_x := v_x - (3);
  v_x := v_x * (2 + 1);
  v_x := v_x / (2);
  v_x := v_x % (7);
  v_s := CAST(v_s || ('-' || CAST(pellador_fit_text(v_x, 10, 'nvarchar') AS VARCHAR(10))) AS VARCHAR(100));
  v_s := CAST(v_s || ('!') AS VARCHAR(100));
  RETURN v_s;
END;
$$ LANGUAGE plpgsql;
 
