-- note: text beside numbers as T-SQL converts it by its precedence of types: COALESCE of a query of an NVARCHAR setting and 1 is the setting's number (5), 1 when no row; ISNULL('Unassigned', 1) is Unassigned; an INT column NOT IN a text column of the script's split function and IN STRING_SPLIT's pieces; CAST of '$123.123' and of a variable holding '€1,234.5' or '-$7' AS MONEY gives 123.1230, 1234.5000 and -7.0000
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS eo_settings CASCADE;
-- fixture: DROP TABLE IF EXISTS eo_orders CASCADE;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO eo_settings VALUES (1, 'RowsToGet', '5');
-- call: INSERT INTO eo_orders VALUES (1, 10), (2, 20), (3, 30);
-- call: SELECT eo_text_beside_numbers(1, '1,3', '€1,234.5');
-- call: SELECT eo_text_beside_numbers(2, '2', '-$7');
-- result: 5|Unassigned|20|40|123.1230|1234.5000
-- result: 1|Unassigned|40|20|123.1230|-7.0000
CREATE TABLE eo_settings (id INT, name NVARCHAR(50), SettingValue NVARCHAR(100))
GO
CREATE TABLE eo_orders (OrderID INT, amount INT)
GO
CREATE FUNCTION dbo.eo_split_list (@list NVARCHAR(MAX), @sep NCHAR(1)) RETURNS @t TABLE (str NVARCHAR(4000)) AS
BEGIN
  INSERT INTO @t (str) SELECT value FROM STRING_SPLIT(@list, @sep)
  RETURN
END
GO
CREATE FUNCTION eo_text_beside_numbers (@setting INT, @ids VARCHAR(100), @price VARCHAR(20)) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @RowsToGet INT, @skipped INT, @picked INT
  SET @RowsToGet = COALESCE((SELECT TOP 1 SettingValue FROM eo_settings WHERE id = @setting), 1)
  SELECT @skipped = SUM(amount) FROM eo_orders WHERE OrderID NOT IN (SELECT str FROM dbo.eo_split_list(@ids, ','))
  SELECT @picked = SUM(amount) FROM eo_orders WHERE OrderID IN (SELECT value FROM STRING_SPLIT(@ids, ','))
  RETURN CAST(@RowsToGet AS VARCHAR(10)) + '|' + ISNULL('Unassigned', 1) + '|' + CAST(@skipped AS VARCHAR(10)) + '|'
    + CAST(@picked AS VARCHAR(10)) + '|' + CONVERT(VARCHAR(20), CAST('$123.123' AS MONEY), 2) + '|'
    + CONVERT(VARCHAR(20), CAST(@price AS MONEY), 2)
END
