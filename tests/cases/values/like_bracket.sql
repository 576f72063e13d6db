-- note: "[[]" in a LIKE pattern is a literal "[", at the start, inside and with ESCAPE
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS val_bracket_rows;
-- fixture: CREATE TABLE val_bracket_rows (s VARCHAR(20));
-- fixture: INSERT INTO val_bracket_rows VALUES ('[tag] a'), ('[b'), ('tag'), ('x[1]'), ('[%'), ('a]');
-- call: CALL val_like_bracket(NULL, NULL, NULL);
-- result: 3|1|1
CREATE PROCEDURE val_like_bracket @lead INT OUTPUT, @inner INT OUTPUT, @escaped INT OUTPUT AS
BEGIN
  SELECT @lead = COUNT(*) FROM val_bracket_rows WHERE s LIKE '[[]%'
  SELECT @inner = COUNT(*) FROM val_bracket_rows WHERE s LIKE '_[[]1]'
  SELECT @escaped = COUNT(*) FROM val_bracket_rows WHERE s LIKE '[[]!%' ESCAPE '!'
END
