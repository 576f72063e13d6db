CREATE OR REPLACE  FUNCTION fs_charindex_start (vfind VARCHAR(10), vs VARCHAR(50), vstart INT) RETURNS INT AS $$
BEGIN
  vfind := CAST(vfind AS VARCHAR(10));
  vs := CAST(vs AS VARCHAR(50));
  RETURN COALESCE(NULLIF(STRPOS(SUBSTR(vs, GREATEST(vstart, 1)), vfind), 0) + GREATEST(vstart, 1) - 1, 0);
END;
$$ LANGUAGE plpgsql;
