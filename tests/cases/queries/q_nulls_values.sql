-- note: SQL Server sorts NULL below every value: TOP 1 @v = ... ORDER BY, STRING_AGG ... WITHIN GROUP and a FOR XML PATH list take the rows without a value first going up and last going down
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS q_nv_tasks; CREATE TABLE q_nv_tasks (id INT PRIMARY KEY, name VARCHAR(10), due_date DATE);
-- fixture: INSERT INTO q_nv_tasks VALUES (1, 'a', '2024-03-01'), (2, 'b', NULL), (3, 'c', '2024-01-15'), (4, 'd', NULL);
-- call: SELECT q_nulls_values(1);
-- call: SELECT q_nulls_values(-1);
-- result: 2 / b,d,c,a / b,d,c,a
-- result: 1 / a,c,b,d / a,c,b,d
CREATE FUNCTION q_nulls_values(@direction INT) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @next INT, @agg VARCHAR(30), @xml VARCHAR(30)
  IF @direction > 0
  BEGIN
    SELECT TOP 1 @next = id FROM dbo.q_nv_tasks ORDER BY due_date, id
    SELECT @agg = STRING_AGG(name, ',') WITHIN GROUP (ORDER BY due_date, id) FROM q_nv_tasks
    SET @xml = STUFF((SELECT ',' + name FROM q_nv_tasks ORDER BY due_date, id FOR XML PATH('')), 1, 1, '')
  END
  ELSE
  BEGIN
    SELECT TOP 1 @next = id FROM dbo.q_nv_tasks ORDER BY due_date DESC
    SELECT @agg = STRING_AGG(name, ',') WITHIN GROUP (ORDER BY due_date DESC, id) FROM q_nv_tasks
    SET @xml = STUFF((SELECT ',' + name FROM q_nv_tasks ORDER BY due_date DESC, id FOR XML PATH('')), 1, 1, '')
  END
  RETURN CAST(@next AS VARCHAR(5)) + ' / ' + @agg + ' / ' + @xml
END
