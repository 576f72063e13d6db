-- note: a retention job: DELETE TOP (@n) h FROM t h JOIN a table variable deletes n joined rows a pass, so the loop counts its batches (six old rows in batches of 2: three passes); a baseline row and a newer one stay; TOP (50) PERCENT counts the joined rows
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS tt_header; DROP TABLE IF EXISTS tt_retention;
-- fixture: CREATE TABLE tt_header (id INT, instance VARCHAR(10), taken TIMESTAMP(3), baseline BOOLEAN); CREATE TABLE tt_retention (instance VARCHAR(10), cutoff TIMESTAMP(3));
-- fixture: INSERT INTO tt_retention VALUES ('a', '2024-03-01'), ('b', '2024-02-06');
-- fixture: INSERT INTO tt_header SELECT g, CASE WHEN g % 2 = 0 THEN 'a' ELSE 'b' END, TIMESTAMP '2024-01-31' + g * INTERVAL '1 day', g = 4 FROM generate_series(1, 8) g;
-- call: SET client_min_messages = warning;
-- call: CALL tt_purge(2, NULL);
-- call: SELECT string_agg(id::text, ',' ORDER BY id) FROM tt_header;
-- call: CALL tt_purge_share(NULL);
-- call: SELECT count(*) FROM tt_header;
-- result: 3
-- result: 4,7
-- result: 1
-- result: 1
CREATE PROCEDURE tt_purge @batch_size INT, @batches INT OUTPUT AS
BEGIN
  DECLARE @cutoff_dates TABLE (instance VARCHAR(10), cutoff DATETIME)
  INSERT INTO @cutoff_dates SELECT instance, cutoff FROM dbo.tt_retention
  DECLARE @rowcount INT = 1
  SET @batches = 0
  WHILE @rowcount > 0
  BEGIN
    DELETE TOP (@batch_size) h
    FROM dbo.tt_header h (READPAST)
    INNER JOIN @cutoff_dates c
      ON h.taken < c.cutoff
      AND h.instance = c.instance
    WHERE h.baseline = 0 OR h.baseline IS NULL
    SET @rowcount = @@ROWCOUNT
    IF @rowcount > 0 SET @batches = @batches + 1
  END
END
GO
CREATE PROCEDURE tt_purge_share @deleted INT OUTPUT AS
BEGIN
  DELETE TOP (50) PERCENT FROM h FROM tt_header AS h JOIN tt_retention r ON r.instance = h.instance WHERE h.id > 2
  SET @deleted = @@ROWCOUNT
END
