-- note: INSERT ... EXEC takes the rows of every result set: the three queries of a dynamic text, and both result sets of a procedure, or the one it sends when its second stands under an IF that does not run
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rsi_codes;
-- fixture: CREATE TABLE rsi_codes (code INT, label VARCHAR(10));
-- call: CALL rsi_load();
-- call: SELECT string_agg(code || label, ',' ORDER BY code, label) FROM rsi_codes;
-- result: 1a,1new,1new,2b,2done,3c
CREATE PROCEDURE dbo.rsi_codes_two @more INT AS
BEGIN
  SET NOCOUNT ON
  SELECT 1 AS code, 'new' AS label
  IF @more = 1
    SELECT 2 AS code, 'done' AS label
END
GO
CREATE PROCEDURE dbo.rsi_load AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO dbo.rsi_codes EXEC ('SELECT 1, ''a''; SELECT 2, ''b''; SELECT 3, ''c''')
  INSERT INTO dbo.rsi_codes (code, label) EXEC dbo.rsi_codes_two 1
  INSERT INTO dbo.rsi_codes EXEC dbo.rsi_codes_two 0
END
