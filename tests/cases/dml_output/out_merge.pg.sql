CREATE OR REPLACE PROCEDURE out_merge_run ( vextra INT) AS $$
BEGIN
  MERGE INTO out_stock AS s
  USING (SELECT item, qty FROM out_delivery) AS d (item, qty)
  ON s.item = d.item
  WHEN MATCHED THEN
    UPDATE SET qty = s.qty + d.qty
  WHEN NOT MATCHED THEN
    INSERT (item, qty) VALUES (d.item, d.qty + vextra);
END;
$$ LANGUAGE plpgsql;
