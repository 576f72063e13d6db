CREATE OR REPLACE  FUNCTION val_qualified (vid INT) RETURNS VARCHAR(50) AS $$
BEGIN
  RETURN CAST((SELECT s || '.' || n FROM dot_names WHERE id = vid) AS VARCHAR(50));
END;
$$ LANGUAGE plpgsql;
