-- note: a DECLARE inside IF and a BIT parameter compared with 1, run on a small table
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS d_bit_orders;
-- fixture: CREATE TABLE d_bit_orders (id INT, amount INT, rush INT);
-- fixture: INSERT INTO d_bit_orders VALUES (1, 100, 1), (2, 40, 0), (3, 60, 1);
-- call: CALL d_bit_if(TRUE, NULL); CALL d_bit_if(FALSE, NULL);
-- call: SELECT count(*) FILTER (WHERE rush = 1), sum(amount) FROM d_bit_orders;
-- result: 2
-- result: 0
-- result: 2|200
CREATE PROCEDURE d_bit_if @rush_only BIT = 0, @moved INT OUTPUT AS
BEGIN
  SET NOCOUNT ON
  SET @moved = 0
  IF @rush_only = 1
  BEGIN
    DECLARE @extra INT = 5
    UPDATE d_bit_orders SET amount = amount + @extra WHERE rush = 1
    SET @moved = 2
  END
  ELSE
  BEGIN
    DECLARE @cut INT = 10, @flag BIT = 1
    IF @flag <> 0
      UPDATE d_bit_orders SET amount = amount - @cut WHERE rush = 0
  END
END
GO
