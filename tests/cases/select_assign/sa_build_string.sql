-- note: string building row by row in ORDER BY: @s + name + ',', COALESCE(@s + ',', '') + name, ISNULL and += forms
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_names;
-- fixture: CREATE TABLE sa_names (code INT, name VARCHAR(10));
-- fixture: INSERT INTO sa_names VALUES (2, 'b'), (3, 'c'), (1, 'a');
-- call: SELECT sa_build_string();
-- result: a,b,c,|a,b,c|c;b;a|<a><b><c>
CREATE FUNCTION sa_build_string() RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @s VARCHAR(50) = '', @c VARCHAR(50), @i VARCHAR(50), @p VARCHAR(50) = ''
  SELECT @s = @s + name + ',' FROM sa_names ORDER BY code
  SELECT @c = COALESCE(@c + ',', '') + name FROM sa_names ORDER BY code
  SELECT @i = ISNULL(@i + ';', '') + name FROM sa_names ORDER BY code DESC
  SELECT @p += '<' + name + '>' FROM sa_names ORDER BY code
  RETURN @s + '|' + @c + '|' + @i + '|' + @p
END
