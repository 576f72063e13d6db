CREATE OR REPLACE  FUNCTION fs_stuff_edges (vs VARCHAR(10), vstart INT, vlength INT) RETURNS VARCHAR(20) AS $$
BEGIN
  vs := CAST(vs AS VARCHAR(10));
  RETURN CASE WHEN vstart BETWEEN 1 AND LENGTH(vs) AND vlength >= 0 THEN OVERLAY(vs PLACING 'x' FROM vstart FOR vlength) END;
END;
$$ LANGUAGE plpgsql;
 
