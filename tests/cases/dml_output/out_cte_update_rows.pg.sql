CREATE TABLE out_cur_outbox (id INT, status INT, done BOOLEAN);
CREATE OR REPLACE PROCEDURE out_cte_update_rows ( vBatch INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH cte AS (SELECT id FROM out_cur_outbox WHERE status = 0 ORDER BY id NULLS FIRST LIMIT vBatch)
  , o AS (UPDATE out_cur_outbox AS o SET status = 1 FROM cte WHERE cte.id = o.id RETURNING o.id) SELECT * FROM o; OPEN cur FOR SELECT * FROM "cur$output";
  PERFORM pellador_drop_temp_table('"cur2$output"'); CREATE TEMPORARY TABLE "cur2$output" AS WITH next AS (SELECT ctid AS cte_row, id, status FROM out_cur_outbox WHERE status = 0 ORDER BY id NULLS FIRST LIMIT 1 FOR UPDATE)
  , o AS (UPDATE out_cur_outbox SET status = 2 WHERE ctid IN (SELECT cte_row FROM next) RETURNING id) SELECT * FROM o; OPEN cur2 FOR SELECT * FROM "cur2$output";
  UPDATE out_cur_outbox AS o SET done = TRUE WHERE o.status = 1 AND o.id <> 2;
END;
$$ LANGUAGE plpgsql;
