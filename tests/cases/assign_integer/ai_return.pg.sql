CREATE OR REPLACE  FUNCTION ai_return (vx DECIMAL(9, 2)) RETURNS INT AS $$
BEGIN
  vx := CAST(vx AS NUMERIC(9,2));
  RETURN TRUNC(decimal_quotient(vx, 2, 6));
END;
$$ LANGUAGE plpgsql;
