-- note: QUOTENAME gives the names and literals of dynamic SQL as PostgreSQL reads them: a column with a blank keeps its case in quotes, one with capitals is read in lower case as the converted table has it, a quote inside a literal is doubled
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_qn_items;
-- fixture: CREATE TABLE fs_qn_items ("Unit Price" INT, ordercount INT, label VARCHAR(20)); INSERT INTO fs_qn_items VALUES (3, 1, 'O''Brien'), (4, 2, 'O''Brien'), (50, 60, 'Smith');
-- call: SET client_min_messages = warning;
-- call: CALL fs_quotename_dynamic('Unit Price', 'O''Brien', NULL);
-- call: CALL fs_quotename_dynamic('OrderCount', 'Smith', NULL);
-- result: 7
-- result: 60
CREATE PROCEDURE fs_quotename_dynamic @column NVARCHAR(128), @label NVARCHAR(50), @total INT OUTPUT AS
BEGIN
  DECLARE @sql NVARCHAR(400)
  SET @sql = N'SELECT @t = SUM(' + QUOTENAME(@column) + N') FROM fs_qn_items WHERE label = ' + QUOTENAME(@label, '''')
  EXEC sp_executesql @sql, N'@t INT OUTPUT', @t = @total OUTPUT
END
