CREATE OR REPLACE PROCEDURE lk_queue_update_top ( vworker INT, vpast INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  IF vpast = 1 THEN
    PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH o AS (UPDATE lk_qt_jobs SET status = 'taken', taken_by = vworker
WHERE ctid IN (SELECT ctid FROM lk_qt_jobs WHERE status = 'ready' LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING job_id) SELECT * FROM o; OPEN cur FOR SELECT * FROM "cur$output";
  ELSE
    PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH o AS (UPDATE lk_qt_jobs SET status = 'taken', taken_by = vworker
WHERE ctid IN (SELECT ctid FROM lk_qt_jobs WHERE status = 'ready' LIMIT 1 FOR UPDATE) RETURNING job_id) SELECT * FROM o; OPEN cur FOR SELECT * FROM "cur$output";
  END IF;
END;
$$ LANGUAGE plpgsql;
