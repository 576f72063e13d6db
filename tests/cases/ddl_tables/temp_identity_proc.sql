-- note: a temporary table with an identity column in a procedure called twice; its sequence must be temporary and dropped with it.
-- fixture: SET client_min_messages = warning;
-- call: SET client_min_messages = warning;
-- call: CALL dt_numbered(0);
-- call: CALL dt_numbered(0);
-- result: 3
-- result: 3
CREATE PROCEDURE dt_numbered @last INT OUTPUT AS
BEGIN
  CREATE TABLE #Rows (n INT IDENTITY(1,1) PRIMARY KEY CLUSTERED, v VARCHAR(10) NOT NULL DEFAULT '')
  INSERT INTO #Rows (v) VALUES ('a')
  INSERT INTO #Rows (v) VALUES ('b')
  INSERT INTO #Rows (v) VALUES ('c')
  SELECT @last = MAX(n) FROM #rows
END
