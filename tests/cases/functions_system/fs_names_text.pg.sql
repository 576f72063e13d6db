CREATE OR REPLACE  FUNCTION fs_names_text (vname VARCHAR(128), vtext VARCHAR(100)) RETURNS VARCHAR(400) AS $$
BEGIN
  RETURN OBJECT_SCHEMA_NAME(to_regclass('fs_quoted')) || '.' || QUOTENAME_PG('fs_quoted') || ' ' || QUOTENAME_PG(vname)
    || ' {"v": "' || STRING_ESCAPE(vtext, 'json') || '"}';
END;
$$ LANGUAGE plpgsql;
