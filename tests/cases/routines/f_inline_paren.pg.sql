CREATE OR REPLACE  FUNCTION f_inline_paren(va INT)
RETURNS SETOF RECORD /* name the result columns and their types: RETURNS TABLE (...) */
AS $$
BEGIN
RETURN QUERY
  SELECT a FROM f_inline_rows WHERE a = va;
END;
$$ LANGUAGE plpgsql;
 
