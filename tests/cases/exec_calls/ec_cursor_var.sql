-- note: A cursor variable assigned its query, opened, fetched in a loop and closed.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS ec_items; CREATE TABLE ec_items (id INT, qty INT); INSERT INTO ec_items VALUES (1, 5), (2, 7), (3, 9);
-- call: CALL ec_cursor_var(NULL, NULL);
-- result: 21|9
CREATE PROCEDURE ec_cursor_var @total INT OUTPUT, @last INT OUTPUT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @qty INT
  SET @total = 0
  DECLARE @items CURSOR
  SET @items = CURSOR LOCAL FAST_FORWARD FOR
    SELECT qty FROM ec_items ORDER BY id
  OPEN @items
  FETCH NEXT FROM @items INTO @qty
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @total = @total + @qty
    FETCH NEXT FROM @items INTO @qty
  END
  CLOSE @items
  SET @items = CURSOR SCROLL FOR SELECT qty FROM ec_items ORDER BY id
  OPEN @items
  FETCH LAST FROM @items INTO @last
  CLOSE @items
  DEALLOCATE @items
END
GO
