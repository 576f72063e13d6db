-- note: A forward GOTO to a label at the end of a loop body starts the next round; one to the end of the body skips the rest.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fl_goto_t;
-- fixture: CREATE TABLE fl_goto_t (id SERIAL, v INT);
-- call: CALL fl_goto(3);
-- call: CALL fl_goto(5);
-- call: SELECT string_agg(v::text, ',' ORDER BY id) FROM fl_goto_t;
-- result: 1,3,100,1,3,5
CREATE PROCEDURE fl_goto @n INT AS
BEGIN
  DECLARE @i INT
  SET @i = 0
  WHILE @i < @n
  BEGIN
    SET @i = @i + 1
    IF @i % 2 = 0 GOTO next_i
    INSERT INTO fl_goto_t (v) VALUES (@i)
    next_i:
  END
  IF @n > 3 GOTO done
  INSERT INTO fl_goto_t (v) VALUES (100)
done:
END
