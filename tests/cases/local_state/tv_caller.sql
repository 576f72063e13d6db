-- note: the caller's table variable keeps its 2 rows across the call of a callee that declares @t too.
-- needs: tv_callee
-- call: SET client_min_messages = warning;
-- call: CALL lv_caller(0);
-- result: 2
CREATE PROCEDURE lv_caller @n INT OUTPUT AS
BEGIN
  DECLARE @t TABLE (id INT)
  INSERT INTO @t VALUES (1)
  INSERT INTO @t VALUES (2)
  EXEC lv_callee
  SELECT @n = COUNT(*) FROM @t
END
