-- note: OPENJSON without WITH gives key, value and type; JSON_VALUE reads a number as written and a JSON null as NULL.
-- call: SELECT fj_total('[{"price":1.50},{"price":"2.25"},{"price":null},{"other":1}]');
-- result: 3.75|4
CREATE FUNCTION fj_total (@j NVARCHAR(MAX)) RETURNS VARCHAR(20) AS
BEGIN
  DECLARE @total DECIMAL(10,2), @n INT
  SELECT @total = SUM(CAST(JSON_VALUE(value, '$.price') AS DECIMAL(10,2))), @n = COUNT(*) FROM OPENJSON(@j) WHERE [type] = 5
  RETURN CAST(@total AS VARCHAR(10)) + '|' + CAST(@n AS VARCHAR(10))
END
