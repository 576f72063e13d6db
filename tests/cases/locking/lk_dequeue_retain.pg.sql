CREATE OR REPLACE PROCEDURE lk_dequeue_retain(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "lk_dequeue_retain@output";
  CREATE TEMPORARY TABLE "lk_dequeue_retain@output" (msg_id INT, status VARCHAR(10), tries INT)
  ;
  WITH q AS (SELECT ctid AS cte_row, * FROM lk_dr_queue
              WHERE status IN ('ready', 'retry') ORDER BY msg_id NULLS FIRST LIMIT 1 FOR UPDATE OF lk_dr_queue SKIP LOCKED)
  , o AS (UPDATE lk_dr_queue SET status = 'fetched', tries = tries + 1 FROM (SELECT deleted_row.cte_row, deleted_row FROM q AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).msg_id, (deleted.deleted_row).status, (deleted.deleted_row).tries) INSERT INTO "lk_dequeue_retain@output" SELECT * FROM o;
  OPEN cur FOR SELECT msg_id, status, tries FROM "lk_dequeue_retain@output";
END;
$$ LANGUAGE plpgsql;
