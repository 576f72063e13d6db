CREATE OR REPLACE PROCEDURE sp_ef_add ( vstep INT) AS $$
BEGIN
  UPDATE ef_log SET a = a + (vstep) WHERE a = 2;
END;
$$ LANGUAGE plpgsql;
