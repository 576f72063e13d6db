-- note: TRUNCATE reseeds a temporary table's IDENTITY(10,5): the row inserted after it gets the seed again, on every call
-- fixture: SET client_min_messages = warning;
-- call: SET client_min_messages = warning;
-- call: CALL id_truncate_reseed(0);
-- call: CALL id_truncate_reseed(0);
-- result: 10
-- result: 10
CREATE PROCEDURE id_truncate_reseed @first INT OUTPUT AS
BEGIN
  CREATE TABLE #seq (n INT IDENTITY(10, 5) PRIMARY KEY, v VARCHAR(10) NOT NULL)
  INSERT INTO #seq (v) VALUES ('a')
  INSERT INTO #seq (v) VALUES ('b')
  TRUNCATE TABLE #seq
  INSERT INTO #seq (v) VALUES ('c')
  SELECT @first = MIN(n) FROM #seq
END
