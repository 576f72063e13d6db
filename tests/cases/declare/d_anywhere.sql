-- note: Declarations after INSERT, PRINT and TRUNCATE, in a loop, in a nested block, a name declared twice and a cursor opened after its moved declaration.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS d_any_t;
-- fixture: CREATE TABLE d_any_t (id INT, qty INT);
-- call: SET client_min_messages = warning;
-- call: CALL d_anywhere(3);
-- call: SELECT count(*), sum(qty) FROM d_any_t;
-- result: 4|10
CREATE PROCEDURE d_anywhere @n INT AS
BEGIN
  TRUNCATE TABLE d_any_t
  DECLARE @i INT = 0
  WHILE @i < @n
  BEGIN
    DECLARE @step INT
    SET @step = 1
    SET @i = @i + @step
    INSERT INTO d_any_t (id, qty) VALUES (@i, @i)
  END
  PRINT 'rows'
  BEGIN
    DECLARE @extra INT = 4;
    INSERT INTO d_any_t (id, qty) VALUES (@extra, @extra);
  END;
  IF @n > 0
    DECLARE @msg VARCHAR(20) = 'some'
  ELSE
    DECLARE @MSG VARCHAR(20) = 'none'
  DECLARE c1 CURSOR LOCAL FAST_FORWARD FOR SELECT id FROM d_any_t ORDER BY id
  DECLARE @id INT
  OPEN c1
  FETCH NEXT FROM c1 INTO @id
  CLOSE c1
  DEALLOCATE c1
END
GO
