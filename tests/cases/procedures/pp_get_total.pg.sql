CREATE OR REPLACE PROCEDURE pp_get_total ( vid INT, INOUT vtotal DECIMAL(10,2) DEFAULT NULL) AS $$
DECLARE select_row RECORD;
BEGIN
  vtotal := CAST(vtotal AS NUMERIC(10,2));
  FOR select_row IN SELECT CAST(qty * price AS NUMERIC(10,2)) AS c1 FROM pp_items WHERE id = vid LOOP vtotal := select_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
