CREATE OR REPLACE PROCEDURE dml_delete_apply ( vend INT) AS $$
BEGIN
  DELETE FROM dml_da_log AS target_row USING dml_da_log AS e
  LEFT JOIN LATERAL (SELECT e2.log_date AS starts_at FROM dml_da_log AS e2
               WHERE e2.archive > e.archive ORDER BY e2.archive NULLS FIRST LIMIT 1) AS prior ON TRUE
  WHERE e.archive > 0 AND prior.starts_at >= vend AND target_row.ctid = e.ctid;
  DELETE FROM dml_da_log AS target_row USING dml_da_log AS e
  CROSS JOIN LATERAL (SELECT e2.log_date AS d FROM dml_da_log AS e2
               WHERE e2.archive < e.archive ORDER BY e2.archive DESC NULLS LAST LIMIT 1) nx
  WHERE nx.d - e.log_date > 40 AND target_row.ctid = e.ctid;
END;
$$ LANGUAGE plpgsql;
