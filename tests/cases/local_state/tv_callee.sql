-- note: a callee with a table variable of the same name as its caller's; its own rows only.
-- fixture: SET client_min_messages = warning;
-- call: SET client_min_messages = warning;
-- call: CALL lv_callee();
CREATE PROCEDURE lv_callee AS
BEGIN
  DECLARE @t TABLE (id INT)
  INSERT INTO @t VALUES (9)
  DELETE FROM @t WHERE id = 9
END
