CREATE OR REPLACE PROCEDURE ad_drop_trigger() AS $$
BEGIN
  PERFORM pellador_drop_trigger('ad_app.TR_dt_cities_modify', TRUE);
  PERFORM pellador_drop_trigger('ad_app.TR_dt_cities_gone', TRUE);
END;
$$ LANGUAGE plpgsql;
