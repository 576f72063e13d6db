CREATE OR REPLACE PROCEDURE out_log_run ( vid INT, vqty INT) AS $$
BEGIN
  WITH o AS (INSERT INTO out_item (id, qty)
    VALUES (vid, vqty), (vid + 1, vqty * 2), (vid + 2, 0) RETURNING 'insert', id, qty) INSERT INTO out_log (act, id, qty) SELECT * FROM o;
  WITH o AS (UPDATE out_item SET qty = qty + 1
    WHERE id = vid RETURNING 'update', id, qty) INSERT INTO out_log SELECT * FROM o;
  WITH o AS (UPDATE out_item AS i SET qty = qty * 10
    FROM out_flag f WHERE f.hold = 1 AND f.id = i.id RETURNING 'hold', i.id, i.qty) INSERT INTO out_log (act, id, qty) SELECT * FROM o;
  WITH o AS (DELETE FROM out_item WHERE id = vid + 1 RETURNING 'delete', id, qty) INSERT INTO out_log (act, id, qty) SELECT * FROM o;
  WITH o AS (DELETE FROM out_item i USING out_flag f WHERE f.id = i.id AND (f.hold = 0) RETURNING 'drop', i.*) INSERT INTO out_log SELECT * FROM o;
END;
$$ LANGUAGE plpgsql;
