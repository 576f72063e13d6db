CREATE OR REPLACE PROCEDURE dt_build_summary() AS $$
BEGIN
  DROP TABLE IF EXISTS dt_summary;
  CREATE TABLE dt_summary (grp INT NOT NULL, total NUMERIC(12,2) NULL DEFAULT 0);
  DROP TABLE IF EXISTS "#totals";
  CREATE TEMPORARY TABLE "#totals" (grp INT, total NUMERIC(12,2));
  INSERT INTO "#totals" (grp, total) SELECT grp, SUM(amount) FROM dt_src GROUP BY grp;
  INSERT INTO dt_summary (grp, total) SELECT grp, total FROM "#totals";
  DROP TABLE IF EXISTS "#totals";
END;
$$ LANGUAGE plpgsql;
