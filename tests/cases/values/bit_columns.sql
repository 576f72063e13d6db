-- note: BIT columns of a table and a function the script creates meet 0 and 1, and count as integers in arithmetic
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS val_flags CASCADE;
-- call: INSERT INTO val_flags VALUES (1, FALSE), (2, TRUE), (3, FALSE);
-- call: CALL val_bit_update(NULL);
-- call: SELECT string_agg(id || ':' || active::text, ',' ORDER BY id) FROM val_flags;
-- result: 3210
-- result: 1:true,2:true,3:false,4:false,5:true
CREATE TABLE val_flags (id INT, active BIT)
GO
CREATE PROCEDURE val_bit_update @n INT OUTPUT AS
BEGIN
  UPDATE val_flags SET active = 1 WHERE active = 0 AND id < 3
  INSERT INTO val_flags (id, active) VALUES (4, 0)
  INSERT INTO val_flags SELECT 5, 1
  SET @n = (SELECT COUNT(*) FROM val_flags WHERE active = 1)
  SET @n = @n * 10 + (SELECT COUNT(*) FROM val_flags WHERE active + 0 = 0)
  SET @n = @n * 10 + 1 - dbo.val_is_on(0)
  SET @n = @n * 10 + 1 - dbo.val_is_on(2)
END
GO
CREATE FUNCTION dbo.val_is_on (@id INT) RETURNS BIT AS
BEGIN
  RETURN (SELECT CASE WHEN @id > 1 THEN 1 ELSE 0 END)
END
GO
