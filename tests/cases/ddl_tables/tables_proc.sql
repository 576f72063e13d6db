-- note: a procedure that builds a permanent table and a temporary one; the second call finds neither left in its way.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dt_src, dt_summary;
-- fixture: CREATE TABLE dt_src (grp INT, amount NUMERIC(10,2));
-- fixture: INSERT INTO dt_src VALUES (1, 2.50), (1, 1.50), (2, 4.00);
-- call: SET client_min_messages = warning;
-- call: CALL dt_build_summary();
-- call: CALL dt_build_summary();
-- call: SELECT grp, total FROM dt_summary ORDER BY grp;
-- result: 1|4.00
-- result: 2|4.00
CREATE PROCEDURE dt_build_summary AS
BEGIN
  SET NOCOUNT ON
  DROP TABLE IF EXISTS dt_summary
  CREATE TABLE dt_summary (grp INT NOT NULL, total NUMERIC(12,2) NULL DEFAULT 0) ON [PRIMARY]
  CREATE TABLE #Totals (grp INT, total NUMERIC(12,2)) ON [PRIMARY]
  INSERT INTO #Totals (grp, total) SELECT grp, SUM(amount) FROM dt_src GROUP BY grp
  INSERT INTO dt_summary (grp, total) SELECT grp, total FROM #totals
END
