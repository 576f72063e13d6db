CREATE OR REPLACE  FUNCTION f_declare_return() RETURNS INT AS $$
  DECLARE v_x INT;
BEGIN
  v_x := 2;
  RETURN v_x;
END;
$$ LANGUAGE plpgsql;
 
