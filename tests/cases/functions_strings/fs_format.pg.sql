CREATE OR REPLACE  FUNCTION fs_format (vd TIMESTAMP(3), vm NUMERIC(19,4)) RETURNS VARCHAR(200) AS $$
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  vm := CAST(vm AS NUMERIC(19,4));
  RETURN CAST(FORMAT_VALUE(vd, 'yyyy-MM-dd HH:mm ddd') || '|' || FORMAT_VALUE(vm, 'C') || '|' || FORMAT_VALUE(vm, 'N0') || '|'
    || FORMAT_VALUE(vm, '0.0') || '|' || FORMAT_VALUE(vm, 'P') AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
