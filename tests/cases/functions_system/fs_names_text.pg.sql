CREATE OR REPLACE  FUNCTION fs_names_text (vname VARCHAR(128), vtext VARCHAR(100)) RETURNS VARCHAR(400) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(128));
  vtext := CAST(vtext AS VARCHAR(100));
  RETURN CAST(OBJECT_SCHEMA_NAME(to_regclass('fs_quoted')) || '.' || QUOTENAME_PG('fs_quoted') || ' ' || QUOTENAME_PG(vname)
    || ' {"v": "' || STRING_ESCAPE(vtext, 'json') || '"}' AS VARCHAR(400));
END;
$$ LANGUAGE plpgsql;
