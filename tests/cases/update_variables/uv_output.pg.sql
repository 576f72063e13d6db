CREATE OR REPLACE PROCEDURE uv_ship ( vid INT, INOUT vold VARCHAR(10) DEFAULT NULL) AS $$
DECLARE update_row RECORD;
BEGIN
  vold := CAST(vold AS VARCHAR(10));
  PERFORM FROM uv_orders WHERE id = vid FOR UPDATE;
  FOR update_row IN WITH o AS (UPDATE uv_orders SET status = 'shipped'
    FROM (SELECT deleted_row.ctid, deleted_row FROM uv_orders AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE id = vid AND uv_orders.ctid = deleted.deleted_ctid RETURNING uv_orders.id AS output_1, (deleted.deleted_row).status AS output_2, uv_orders.status AS output_3, (deleted.deleted_row).status AS c1), output_rows AS (INSERT INTO uv_order_log (id, was, now) SELECT output_1, output_2, output_3 FROM o) SELECT * FROM o LOOP vold := update_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
