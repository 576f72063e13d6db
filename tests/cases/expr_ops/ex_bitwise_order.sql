-- note: &, |, ^, + and - are read at one level from left to right, as SQL Server does, where PostgreSQL reads + and - first
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ex_bit_rows;
-- fixture: CREATE TABLE ex_bit_rows (category INT);
-- fixture: INSERT INTO ex_bit_rows VALUES (1), (2), (3), (4), (5), (6);
-- call: CALL ex_bitwise_order(6, 3, NULL, NULL, NULL, NULL);
-- result: 3|6|2|7
CREATE PROCEDURE ex_bitwise_order @flags INT, @mask INT, @and_plus INT OUTPUT, @xor_plus INT OUTPUT,
  @rows INT OUTPUT, @chain INT OUTPUT AS
BEGIN
  SET @and_plus = @flags & @mask + 1
  SET @xor_plus = @flags ^ @mask + 1
  SELECT @rows = COUNT(*) FROM ex_bit_rows WHERE category & @mask - 1 = 1
  SET @chain = @flags & @mask + @flags | 1 - 2
END
