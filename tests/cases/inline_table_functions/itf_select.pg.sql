CREATE OR REPLACE  FUNCTION itf_rows (va INT)
RETURNS SETOF RECORD /* name the result columns and their types: RETURNS TABLE (...) */
AS $$
BEGIN
RETURN QUERY SELECT a, b FROM itf_items WHERE a = va;
END;
$$ LANGUAGE plpgsql;
 
