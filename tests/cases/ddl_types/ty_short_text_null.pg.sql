CREATE OR REPLACE  FUNCTION ty_short_label (vgiven ty_short_text) RETURNS varchar(120)
AS $$
  DECLARE v_name ty_short_text;
  v_copy ty_short_text;
BEGIN
  vgiven := CAST(vgiven AS VARCHAR(100));
  v_name := COALESCE(vgiven, 'none');
  RETURN CAST(v_name || ':' || COALESCE(v_copy, 'unset') AS VARCHAR(120));
END;
$$ LANGUAGE plpgsql;
