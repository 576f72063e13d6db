CREATE OR REPLACE  FUNCTION val_dash_label (vid INT) RETURNS VARCHAR(50) AS $$
BEGIN
  RETURN (SELECT COALESCE(s, '-') || COALESCE(n, '-') FROM dash_names WHERE id = vid);
END;
$$ LANGUAGE plpgsql;
