CREATE OR REPLACE  FUNCTION fl_replicate (vs VARCHAR(10), vn INT) RETURNS VARCHAR(100) AS $$
BEGIN
  RETURN REPEAT(vs, vn) || RPAD(' ', 2) || REPEAT('-', vn + 1);
END;
$$ LANGUAGE plpgsql;
 
