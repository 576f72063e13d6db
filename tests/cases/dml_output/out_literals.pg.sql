CREATE OR REPLACE PROCEDURE out_literals ( vn INT, INOUT vold INT DEFAULT NULL) AS $$
DECLARE update_row RECORD;
BEGIN
  WITH o AS (UPDATE out_lit_stock SET qty = qty - vn
    WHERE id = 1 RETURNING id AS output_1, qty AS output_3) INSERT INTO out_lit_line (id, shipped, qty, note, cnt) SELECT output_1, NULL, output_3, 'taken', NULL FROM o;
  WITH o AS (INSERT INTO out_lit_stock (id, qty) VALUES (3, 30) RETURNING id AS output_1, qty AS output_3, 7 AS output_5) INSERT INTO out_lit_line SELECT output_1, '2020-01-31', output_3, 'new', output_5 FROM o;
  WITH o AS (DELETE FROM out_lit_stock WHERE id = 2 RETURNING id AS output_1, qty AS output_3) INSERT INTO out_lit_line SELECT output_1, NULL, output_3, 'gone', NULL FROM o;
  PERFORM FROM out_lit_stock WHERE id = 3 FOR UPDATE;
  FOR update_row IN WITH o AS (UPDATE out_lit_stock SET qty = qty + 1
FROM (SELECT deleted_row.ctid, deleted_row FROM out_lit_stock AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE id = 3 AND out_lit_stock.ctid = deleted.deleted_ctid RETURNING out_lit_stock.id AS output_1, out_lit_stock.qty AS output_3, (deleted.deleted_row).qty AS c1), output_rows AS (INSERT INTO out_lit_line SELECT output_1, '20210228', output_3, NULL, NULL FROM o) SELECT * FROM o LOOP vold := update_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
