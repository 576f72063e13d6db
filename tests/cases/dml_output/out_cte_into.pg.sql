CREATE OR REPLACE PROCEDURE out_cte_into ( INOUT vtaken VARCHAR(20) DEFAULT NULL) AS $$
BEGIN
  vtaken := CAST(vtaken AS VARCHAR(20));
  DROP TABLE IF EXISTS "out_cte_into@t";
  CREATE TEMPORARY TABLE "out_cte_into@t" (id INT);
  WITH pending AS (SELECT id FROM out_ci_jobs WHERE status = 0)
  , o AS (UPDATE out_ci_jobs AS j SET status = 1 FROM pending p WHERE p.id = j.id RETURNING j.id) INSERT INTO "out_cte_into@t" (id) SELECT * FROM o;
  WITH gone AS (SELECT id FROM out_ci_jobs WHERE status <> 1 OR id = 1)
  , o AS (DELETE FROM out_ci_jobs j USING gone WHERE gone.id = j.id RETURNING j.id) INSERT INTO "out_cte_into@t" SELECT * FROM o;
  SELECT CAST(CAST(COUNT(*) AS VARCHAR(10)) || '|' || CAST(SUM(id) AS VARCHAR(10)) AS VARCHAR(20)) INTO vtaken FROM "out_cte_into@t";
END;
$$ LANGUAGE plpgsql;
