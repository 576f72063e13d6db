-- note: a BIT's text is 1 or 0 in CAST, CONVERT and CONCAT, a variable's and a column's, so dynamic SQL built with it runs
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS vt_flags CASCADE;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO vt_flags VALUES (1, TRUE), (2, FALSE), (3, TRUE);
-- call: CALL vt_bit(TRUE, NULL, NULL);
-- result: 2|1/0/0/1
CREATE TABLE vt_flags (id INT, active BIT)
GO
CREATE PROCEDURE vt_bit @b BIT, @count INT OUTPUT, @text VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @sql NVARCHAR(200)
  CREATE TABLE #ids (id INT)
  SET @sql = N'SELECT id FROM vt_flags WHERE active = ' + CAST(@b AS VARCHAR(1))
  INSERT INTO #ids EXEC (@sql)
  SELECT @count = COUNT(*) FROM #ids
  SELECT @text = CONCAT(CONVERT(VARCHAR(1), @b), '/', active, '/', CAST(active AS VARCHAR(5)), '/', CAST(1 AS BIT))
  FROM vt_flags WHERE id = 2
END
