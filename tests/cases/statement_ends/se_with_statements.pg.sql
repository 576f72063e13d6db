CREATE OR REPLACE PROCEDURE se_with_statements ( vscale INT) AS $$
BEGIN
  WITH big AS (SELECT id FROM se_items WHERE qty > 4)
  UPDATE se_items SET qty = qty * 10 * vscale WHERE id IN (SELECT id FROM big);
  IF vscale = 1
  THEN
    WITH zero (id) AS (SELECT id FROM se_items WHERE qty = 0)
    DELETE FROM se_items WHERE id IN (SELECT id FROM zero);
  END IF;
  DROP TABLE IF EXISTS se_scratch;
  IF vscale > 5 THEN DROP TABLE se_items;
  END IF;
END;
$$ LANGUAGE plpgsql;
