-- note: DECLAREs inside IF branches move to the declaration section; their values stay as assignments.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS d_if_items;
-- fixture: CREATE TABLE d_if_items (id INT, qty INT);
-- fixture: INSERT INTO d_if_items VALUES (1, 5), (2, 7), (3, 0);
-- call: SELECT d_if_run(1), d_if_run(3), d_if_run(9);
-- result: 15|-1|-1
CREATE FUNCTION d_if_run (@id INT) RETURNS INT AS
BEGIN
  DECLARE @total INT = 0
  SELECT @total = qty FROM d_if_items WHERE id = @id
  IF @total > 0
  BEGIN
    DECLARE @bonus AS INT = 10, @unused INT
    SET @total = @total + @bonus
  END
  ELSE
  BEGIN
    DECLARE @none INT = -1
    SET @total = @none
  END
  RETURN @total
END
GO
