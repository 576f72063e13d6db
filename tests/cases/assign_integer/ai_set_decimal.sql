-- note: a decimal value given to an INT variable or OUTPUT parameter is cut toward zero (2.5 * 1.5 gives 3, -3.75 gives -3), by SET, DECLARE, SELECT, a compound SET and SET from a query; the procedure's return status too
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ai_price;
-- fixture: CREATE TABLE ai_price (id INT, price DECIMAL(9, 2));
-- fixture: INSERT INTO ai_price VALUES (1, 2.75), (2, -2.75);
-- call: CALL ai_set_decimal(2.5, NULL, NULL, NULL);
-- result: 3|-3|3|4|6|2|-2|3
CREATE PROCEDURE ai_set_decimal @d DECIMAL(9, 2), @i INT OUTPUT, @j INT OUTPUT, @r VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @n INT = @d * 1.9
  DECLARE @m INT, @k INT, @p INT, @q INT
  SET @i = @d * 1.5
  SET @j = @d * -1.5
  SELECT @m = @d * 1.5
  SET @k = @n
  SET @k += @d
  SET @p = (SELECT price FROM ai_price WHERE id = 1)
  SELECT @q = price FROM ai_price WHERE id = 2
  SET @r = CAST(@m AS VARCHAR(10)) + '|' + CAST(@n AS VARCHAR(10)) + '|' + CAST(@k AS VARCHAR(10)) + '|'
    + CAST(@p AS VARCHAR(10)) + '|' + CAST(@q AS VARCHAR(10))
  RETURN @d * 1.5
END
