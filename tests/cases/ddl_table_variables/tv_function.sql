-- note: a multi-statement table function that inserts two rows and returns them, called twice.
-- fixture: SET client_min_messages = warning;
-- call: SET client_min_messages = warning;
-- call: SELECT * FROM tv_function();
-- call: SELECT * FROM tv_function();
-- result: 1|a
-- result: 2|b
-- result: 1|a
-- result: 2|b
CREATE FUNCTION tv_function()
RETURNS @r TABLE (a INT, b VARCHAR(10))
AS
BEGIN
  INSERT INTO @r (a, b) VALUES (1, 'a')
  INSERT @r VALUES (2, 'b')
  RETURN
END
