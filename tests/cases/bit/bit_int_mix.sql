-- note: BIT beside integers as T-SQL converts them: an INT into a BIT column, BIT from a COUNT, a CAST and a CONVERT, INT from a BIT, a BIT compared with numbers, SIGN of a BIT column, ISNULL of a BIT sub-query, and a BIT variable set from an INT column (any value but 0 is 1).
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS bbi_project CASCADE;
-- call: INSERT INTO bbi_project VALUES (1, FALSE, 0, FALSE, 5), (2, TRUE, 0, TRUE, 0), (3, FALSE, 0, FALSE, 0);
-- call: CALL bbi_set(1, 5, TRUE, -3, NULL);
-- call: SELECT string_agg(id || ':' || allow_att || ':' || kind || ':' || done, ',' ORDER BY id) FROM bbi_project;
-- result: 1113
-- result: 1:true:1:true,2:true:0:true,3:false:0:false
CREATE TABLE bbi_project (id INT, allow_att BIT, kind INT, done BIT, threshold INT)
GO
CREATE PROCEDURE bbi_set @id INT, @AllowAttachments INT, @ShowAll BIT, @n INT, @result INT OUTPUT AS
BEGIN
  DECLARE @Has BIT, @Kind INT, @Any BIT, @Sign BIT, @Thr BIT, @Count INT
  UPDATE dbo.bbi_project SET allow_att = @AllowAttachments WHERE id = @id
  UPDATE dbo.bbi_project SET done = (1) WHERE id = @id
  SET @Has = (SELECT COUNT(*) FROM bbi_project WHERE done = 1)
  SET @Kind = @Has
  UPDATE bbi_project SET kind = @Has WHERE id = @id
  SELECT @Any = CAST(COUNT(*) AS bit) FROM bbi_project WHERE done = 1
  SET @Sign = CONVERT(bit, SIGN(@n))
  IF @ShowAll > 0 SET @result = 10 ELSE SET @result = 20
  SET @result = @result + CASE WHEN @Has > 0 THEN 1 ELSE 0 END
  SELECT @result = @result + SUM(SIGN(done)) FROM bbi_project
  SET @result = @result + ISNULL((SELECT TOP 1 done FROM bbi_project WHERE id = 99), 0)
  SELECT @Thr = threshold FROM bbi_project WHERE id = @id
  SET @Count = 7
  IF @Count > @Thr SET @result = @result + 100
  IF @Any = 1 AND @Sign = 1 SET @result = @result + 1000
END
GO
