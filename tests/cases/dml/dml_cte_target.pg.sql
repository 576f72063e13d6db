CREATE OR REPLACE PROCEDURE dml_cte_target ( vname VARCHAR(10)) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(10));
  WITH d AS (SELECT ctid AS cte_row, id, ROW_NUMBER() OVER (PARTITION BY name ORDER BY id NULLS FIRST) AS rn FROM dml_ct_people)
  DELETE FROM dml_ct_people WHERE ctid IN (SELECT cte_row FROM d WHERE rn > 1);
  WITH u AS (SELECT ctid AS cte_row, * FROM dml_ct_people p WHERE p.name = vname FOR UPDATE) UPDATE dml_ct_people SET flag = flag + 1 WHERE ctid IN (SELECT cte_row FROM u)
  ;WITH last_one AS (SELECT ctid AS cte_row, id FROM dml_ct_people ORDER BY id DESC NULLS LAST LIMIT 1 FOR UPDATE)
  DELETE FROM dml_ct_people WHERE ctid IN (SELECT cte_row FROM last_one);
END;
$$ LANGUAGE plpgsql;
