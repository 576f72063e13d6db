CREATE OR REPLACE  FUNCTION nm_builtin_names (vd TIMESTAMP(3), vx SMALLINT) RETURNS VARCHAR(20) AS $$
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  RETURN CAST(CAST(public.Age(vd) AS VARCHAR(10)) || '|' || CAST(public.Sign(vx) AS VARCHAR(10)) AS VARCHAR(20));
END;
$$ LANGUAGE plpgsql;
 
