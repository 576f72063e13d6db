CREATE OR REPLACE PROCEDURE lk_queue_cte_delete ( vkind INT, vworker INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  IF vkind = 1
  THEN
    PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH q AS (SELECT ctid AS cte_row, * FROM lk_qc_jobs WHERE status = 'ready' ORDER BY job_id NULLS FIRST LIMIT 1 FOR UPDATE)
    , o AS (UPDATE lk_qc_jobs SET status = 'taken', taken_by = vworker WHERE ctid IN (SELECT cte_row FROM q) RETURNING job_id) SELECT * FROM o; OPEN cur FOR SELECT * FROM "cur$output";
  ELSIF vkind = 2
  THEN
    PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH q AS (SELECT ctid AS cte_row, job_id, status FROM lk_qc_jobs WHERE status = 'ready' ORDER BY job_id NULLS FIRST LIMIT 1 FOR UPDATE SKIP LOCKED)
    , o AS (DELETE FROM lk_qc_jobs WHERE ctid IN (SELECT cte_row FROM q) RETURNING job_id) SELECT * FROM o; OPEN cur FOR SELECT * FROM "cur$output";
  ELSE
    PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH o AS (DELETE FROM lk_qc_jobs WHERE ctid IN (SELECT ctid FROM lk_qc_jobs WHERE status = 'ready' LIMIT 2 FOR UPDATE) RETURNING job_id) SELECT * FROM o; OPEN cur FOR SELECT * FROM "cur$output";
  END IF;
END;
$$ LANGUAGE plpgsql;
