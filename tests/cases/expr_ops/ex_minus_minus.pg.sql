CREATE OR REPLACE  FUNCTION ex_minus_minus (va INT) RETURNS INT AS $$
  DECLARE v_v INT; v_w INT;
BEGIN
  v_v := - -va
  + 100;
  v_w := - - - va
  + 1;
  RETURN v_v * 1000 + v_w;
END;
$$ LANGUAGE plpgsql;
 
