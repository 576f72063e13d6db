CREATE OR REPLACE PROCEDURE pp_get_total ( vid INT, INOUT vtotal DECIMAL(10,2)) AS $$
BEGIN
  SELECT qty * price INTO vtotal FROM pp_items WHERE id = vid;
END;
$$ LANGUAGE plpgsql;
