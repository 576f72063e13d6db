CREATE OR REPLACE PROCEDURE dml_touch() AS $$
BEGIN
  UPDATE dml_t SET qty = qty + 1;
END;
$$ LANGUAGE plpgsql;
