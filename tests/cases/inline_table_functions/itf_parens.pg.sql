CREATE OR REPLACE  FUNCTION itf_from (vmin INT)
RETURNS SETOF RECORD /* name the result columns and their types: RETURNS TABLE (...) */
AS $$
BEGIN
RETURN QUERY
    WITH picked AS (SELECT a, b FROM itf_pairs WHERE a >= vmin)
    SELECT a, b FROM picked;
END;
$$ LANGUAGE plpgsql;
 
