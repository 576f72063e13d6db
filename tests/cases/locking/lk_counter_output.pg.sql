CREATE OR REPLACE PROCEDURE lk_counter_output ( vname VARCHAR(20), INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  DROP TABLE IF EXISTS "lk_counter_output@t";
  CREATE TEMPORARY TABLE "lk_counter_output@t" (old_n INT, new_n INT);
  PERFORM FROM lk_co_counters WHERE name = vname FOR UPDATE;
  WITH o AS (UPDATE lk_co_counters SET n = n + 1 FROM (SELECT deleted_row.ctid, deleted_row FROM lk_co_counters AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE name = vname AND lk_co_counters.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).n, lk_co_counters.n) INSERT INTO "lk_counter_output@t" SELECT * FROM o;
  OPEN cur FOR SELECT old_n, new_n FROM "lk_counter_output@t";
END;
$$ LANGUAGE plpgsql;
