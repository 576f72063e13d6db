-- note: "+" with a CHAR function the script defines after the routine
-- call: CALL val_labels(3, NULL);
-- result: <1<2<3
CREATE PROCEDURE val_labels @n INT, @s VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @i INT = 1
  SET @s = ''
  WHILE @i <= @n
  BEGIN
    SET @s = @s + dbo.val_label(@i)
    SET @i = @i + 1
  END
END
GO
CREATE FUNCTION dbo.val_label (@n INT) RETURNS CHAR(2) AS
BEGIN
  RETURN '<' + CAST(@n % 10 AS VARCHAR(1))
END
GO
