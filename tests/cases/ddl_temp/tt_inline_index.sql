-- note: an inline INDEX becomes CREATE INDEX after the table and a HASH key a plain one; the key still refuses a second row
-- fixture: SET client_min_messages = warning;
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL tt_inline_index(NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 2|5|1
CREATE PROCEDURE tt_inline_index AS
BEGIN
  SET NOCOUNT ON
  DECLARE @refused INT = 0
  CREATE TABLE #ix (id INT NOT NULL, v INT,
    PRIMARY KEY NONCLUSTERED HASH (id) WITH (BUCKET_COUNT = 64),
    INDEX ix_tt_v (v))
  INSERT INTO #ix (id, v) VALUES (1, 2)
  INSERT INTO #ix (id, v) VALUES (2, 3)
  BEGIN TRY
    INSERT INTO #ix (id, v) VALUES (1, 9)
  END TRY
  BEGIN CATCH
    SET @refused = 1
  END CATCH
  SELECT COUNT(*), SUM(v), @refused FROM #ix
END
