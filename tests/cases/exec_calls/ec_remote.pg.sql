CREATE OR REPLACE PROCEDURE ec_remote ( vsql VARCHAR(200), INOUT vid INT DEFAULT NULL) AS $$
  DECLARE v_params VARCHAR(100) = '@n INT OUTPUT';
BEGIN
  vsql := CAST(vsql AS VARCHAR(200));
  EXECUTE regexp_replace(regexp_replace(vsql, '(^|[^@\w])SET\s+@n\s*=(?!=)\s*', '\1SELECT ', 'gi'), '(^|[^@\w])@n\s*=(?!=)\s*', '\1', 'gi') INTO vid;
  /* PostgreSQL has no linked servers: EXECUTE ('SELECT id FROM remote_items WHERE id = ?', vid) AT LinkedSrv */
  IF vid IS NULL THEN
    /* PostgreSQL has no linked servers: EXECUTE (vsql) AT DATA_SOURCE RemoteSource */
  END IF;
END;
$$ LANGUAGE plpgsql;
