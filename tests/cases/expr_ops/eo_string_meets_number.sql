-- note: a string compared with or added to a number takes the number's type, as T-SQL converts it: '012345' = 12345 and '10' >= 3 hold, '7' + 1 is 8
-- call: SET client_min_messages = warning;
-- call: CALL eo_string_meets_number('7', '10', NULL);
-- result: 2|14|8|yes|yes
CREATE PROCEDURE eo_string_meets_number @qty VARCHAR(5), @level VARCHAR(2), @out VARCHAR(50) OUTPUT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @found INT, @doubled INT, @next INT, @high VARCHAR(3) = 'no', @same VARCHAR(3) = 'no', @ten INT = 10
  CREATE TABLE #addr (id INT, zip VARCHAR(10))
  INSERT INTO #addr VALUES (1, '012345'), (2, '12345'), (3, '54321')
  SELECT @found = COUNT(*) FROM #addr WHERE zip = 12345
  SET @doubled = @qty * 2
  SET @next = @qty + 1
  IF @level >= 3 SET @high = 'yes'
  IF @ten = @level SET @same = 'yes'
  SET @out = CAST(@found AS VARCHAR(5)) + '|' + CAST(@doubled AS VARCHAR(5)) + '|' + CAST(@next AS VARCHAR(5)) + '|' + @high + '|' + @same
END
