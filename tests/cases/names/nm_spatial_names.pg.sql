CREATE OR REPLACE  FUNCTION nm_spatial_names (vgeography INT)
RETURNS VARCHAR(20) AS $$
  DECLARE v_Lat INT; v_Long INT;
BEGIN
  SELECT trunc_for_int(AVG(s.Lat)) INTO v_Lat FROM nm_spatial_stores s;
  SELECT trunc_for_int(MIN(nm_spatial_stores.Long) + vgeography) INTO v_Long FROM nm_spatial_stores;
  RETURN CAST(CAST(pellador_fit_text(v_Lat, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_Long, 10, 'varchar') AS VARCHAR(10)) AS VARCHAR(20));
END;
$$ LANGUAGE plpgsql;
