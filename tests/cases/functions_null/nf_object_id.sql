-- note: OBJECT_ID with a type, or of a temporary table, becomes to_regclass or to_regproc
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS nf_table (id INT);
-- call: SELECT nf_object_id();
-- call: CREATE TEMP TABLE "#nf_work" (id INT);
-- call: SELECT nf_object_id();
-- result: 111
-- result: 1111
CREATE FUNCTION nf_object_id () RETURNS INT AS
BEGIN
  DECLARE @n INT
  SET @n = 0
  IF OBJECT_ID('dbo.nf_table', 'U') IS NOT NULL SET @n = @n + 1
  IF OBJECT_ID('[dbo].[nf_missing]', 'U') IS NULL SET @n = @n + 10
  IF OBJECT_ID(N'dbo.nf_object_id', N'FN') IS NOT NULL SET @n = @n + 100
  IF OBJECT_ID('tempdb..#NF_work') IS NOT NULL SET @n = @n + 1000
  RETURN @n
END
GO
