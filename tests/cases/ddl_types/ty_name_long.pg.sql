CREATE OR REPLACE  FUNCTION ty_name_long (vgiven public.Name) RETURNS varchar(40)
AS $$
  DECLARE v_n public.Name;
BEGIN
  vgiven := CAST(vgiven AS VARCHAR(128));
  v_n := REPEAT('a', 100);
  RETURN CAST(LENGTH(RTRIM(v_n)) AS varchar(10)) || '|' || CAST(LENGTH(RTRIM(vgiven)) AS varchar(10)) || '|'
    || CASE WHEN CAST(v_n AS public.Name) = v_n THEN 't' ELSE 'f' END;
END;
$$ LANGUAGE plpgsql;
