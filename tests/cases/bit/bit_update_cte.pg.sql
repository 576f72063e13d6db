CREATE TABLE bit_uc_items (id INT, flag BOOLEAN);
CREATE OR REPLACE PROCEDURE bit_update_cte ( vmin INT) AS $$
BEGIN
  WITH u AS (SELECT ctid AS cte_row, * FROM bit_uc_items WHERE id > vmin FOR UPDATE)
  UPDATE bit_uc_items SET flag = TRUE WHERE ctid IN (SELECT cte_row FROM u);
  UPDATE bit_uc_items AS i SET flag = FALSE WHERE i.id = vmin;
END;
$$ LANGUAGE plpgsql;
