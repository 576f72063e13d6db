CREATE OR REPLACE PROCEDURE cur_sysname ( vschema VARCHAR(128), vtable varchar(128) = 'x') AS $$
  DECLARE v_full varchar(128);
BEGIN
  v_full := CAST(vschema || '.' || vtable AS VARCHAR(128));
END;
$$ LANGUAGE plpgsql;
