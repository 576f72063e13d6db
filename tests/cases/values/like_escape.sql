-- note: LIKE without ESCAPE has no escape character: a backslash is a character of its own, in a literal, a parameter and a class pattern; SIMILAR TO's "+" is a character too
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS val_like_rows;
-- fixture: CREATE TABLE val_like_rows (s VARCHAR(20));
-- fixture: INSERT INTO val_like_rows VALUES ('CORP\x'), ('CORP\y'), ('CORP%'), ('C:\Temp\a'), ('end\'), ('AA1'), ('A+1'), ('B+');
-- call: CALL val_like_escape('CORP\%', '%\', NULL, NULL, NULL, NULL, NULL, NULL);
-- result: 2|1|1|2|2|7
CREATE PROCEDURE val_like_escape @p VARCHAR(20), @q VARCHAR(20), @corp INT OUTPUT, @temp INT OUTPUT, @tail INT OUTPUT,
  @plus INT OUTPUT, @by_param INT OUTPUT, @by_expr INT OUTPUT AS
BEGIN
  SELECT @corp = COUNT(*) FROM val_like_rows WHERE s LIKE 'CORP\%'
  SELECT @temp = COUNT(*) FROM val_like_rows WHERE s LIKE 'C:\Temp\%'
  SELECT @tail = COUNT(*) FROM val_like_rows WHERE s LIKE '%\'
  SELECT @plus = COUNT(*) FROM val_like_rows WHERE s LIKE '[A-Z]+%'
  SELECT @by_param = COUNT(*) FROM val_like_rows WHERE s LIKE @p
  SELECT @by_expr = COUNT(*) FROM val_like_rows WHERE s NOT LIKE '%' + @q
END
