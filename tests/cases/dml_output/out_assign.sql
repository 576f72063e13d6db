-- note: UPDATE ... SET @v = column = value on one row: the variable takes the new value; without a row it keeps its own.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS out_counter;
-- fixture: CREATE TABLE out_counter (name VARCHAR(20), n INT);
-- fixture: INSERT INTO out_counter VALUES ('order', 41), ('invoice', 7);
-- call: CALL out_next('order', NULL);
-- call: CALL out_next('order', NULL);
-- call: CALL out_next('missing', 5);
-- call: SELECT n FROM out_counter WHERE name = 'invoice';
-- result: 42
-- result: 43
-- result: 5
-- result: 7
CREATE PROCEDURE out_next @name VARCHAR(20), @next INT OUTPUT AS
BEGIN
  UPDATE out_counter SET @next = n = n + 1 WHERE name = @name
END
GO
