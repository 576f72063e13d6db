-- note: JSON_QUERY beside text is the text it finds: ISNULL of it with a text default, and "+" with a COALESCE of it. PostgreSQL's json meets no text, and 'N' is no json.
-- call: SELECT fj_query_text('{"tags":["x"],"b":1}'), fj_query_text('{"a":[1, 2]}');
-- result: ["x"]|a=[]|N|a=[1, 2]
CREATE FUNCTION fj_query_text (@j NVARCHAR(MAX)) RETURNS NVARCHAR(200) AS
BEGIN
  DECLARE @s NVARCHAR(MAX) = N'a='
  SET @s = @s + COALESCE(JSON_QUERY(@j, '$.a'), '[]')
  RETURN ISNULL(JSON_QUERY(@j, '$.tags'), 'N') + '|' + @s
END
