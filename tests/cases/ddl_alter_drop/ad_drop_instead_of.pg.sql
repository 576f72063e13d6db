CREATE OR REPLACE PROCEDURE ad_drop_instead_of() AS $$
BEGIN
  PERFORM pellador_drop_trigger('ad_io_notes_insert', FALSE);
END;
$$ LANGUAGE plpgsql;
