CREATE OR REPLACE PROCEDURE out_log_run ( vid INT, vqty INT) AS $$
BEGIN
  WITH o AS (INSERT INTO out_item (id, qty)
    VALUES (vid, vqty), (vid + 1, vqty * 2), (vid + 2, 0) RETURNING id AS output_2, qty AS output_3) INSERT INTO out_log (act, id, qty) SELECT 'insert', output_2, output_3 FROM o;
  WITH o AS (UPDATE out_item SET qty = qty + 1
    WHERE id = vid RETURNING id AS output_2, qty AS output_3) INSERT INTO out_log SELECT 'update', output_2, output_3 FROM o;
  WITH o AS (UPDATE out_item AS i SET qty = qty * 10
    FROM out_flag f WHERE f.hold = 1 AND f.id = i.id RETURNING i.id AS output_2, i.qty AS output_3) INSERT INTO out_log (act, id, qty) SELECT 'hold', output_2, output_3 FROM o;
  WITH o AS (DELETE FROM out_item WHERE id = vid + 1 RETURNING id AS output_2, qty AS output_3) INSERT INTO out_log (act, id, qty) SELECT 'delete', output_2, output_3 FROM o;
  WITH o AS (DELETE FROM out_item i USING out_flag f WHERE f.id = i.id AND (f.hold = 0) RETURNING 'drop', i.*) INSERT INTO out_log SELECT * FROM o;
END;
$$ LANGUAGE plpgsql;
