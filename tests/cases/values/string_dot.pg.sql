CREATE OR REPLACE  FUNCTION val_qualified (vid INT) RETURNS VARCHAR(50) AS $$
BEGIN
  RETURN (SELECT s || '.' || n FROM dot_names WHERE id = vid);
END;
$$ LANGUAGE plpgsql;
