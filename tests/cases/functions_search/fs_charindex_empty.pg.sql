CREATE OR REPLACE  FUNCTION fs_charindex_empty (vs VARCHAR(10)) RETURNS INT AS $$
BEGIN
  vs := CAST(vs AS VARCHAR(10));
  RETURN (POSITION('' IN  vs) * 0);
END;
$$ LANGUAGE plpgsql;
 
