-- note: a BEGIN ... END that stands alone ends with END; at any depth, before a statement on its line or the next, and last in the body
-- call: SELECT se_block_alone(0), se_block_alone(1), se_block_alone(5);
-- result: 6|-244|262
CREATE FUNCTION se_block_alone (@n INT) RETURNS INT AS
BEGIN
  DECLARE @r INT, @i INT = 0
  BEGIN SET @r = 1 END SET @r = @r + 1
  BEGIN
    BEGIN SET @r = @r * 10 END
    BEGIN; SET @r = @r + @n; END
  END
  BEGIN END
  IF @n > 0
  BEGIN
    BEGIN SET @r = @r + 100 END
  END
  ELSE BEGIN BEGIN SET @r = @r - 17 END END
  WHILE @i < @n
  BEGIN
    BEGIN SET @i = @i + 1 END
    SET @r = @r + 1
  END
  BEGIN TRY
    BEGIN SET @r = @r + @i / (@n - 1) END
  END TRY
  BEGIN CATCH
    BEGIN SET @r = -@r END
  END CATCH
  BEGIN
    SET @r = @r * 2
  END
  RETURN @r
END
