CREATE OR REPLACE  FUNCTION fa_int_names (vs VARCHAR(10), va INT) RETURNS INT AS $$
BEGIN
  vs := CAST(vs AS VARCHAR(10));
  RETURN CAST(vs AS INT) + cast(vs as int) + CAST(va + 1 AS SMALLINT);
END;
$$ LANGUAGE plpgsql;
