-- note: a query in a WHILE loop returns rows on each pass: all the passes' rows reach the caller (here 3), not one pass's, and a second call starts empty; two calls in one transaction each keep their own passes' rows (2, then 1), the first unchanged by the second call.
-- fixture: SET client_min_messages = warning;
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL rs_while_loop(3, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- call: BEGIN;
-- call: CALL rs_while_loop(2, NULL);
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- call: BEGIN;
-- call: CALL rs_while_loop(2, NULL);
-- call: CALL rs_while_loop(1, NULL);
-- call: FETCH ALL FROM "<unnamed portal 3>";
-- call: FETCH ALL FROM "<unnamed portal 4>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 1|10
-- result: 2|20
-- result: 3|30
-- result: <unnamed portal 2>
-- result: 1|10
-- result: 2|20
-- result: <unnamed portal 3>
-- result: <unnamed portal 4>
-- result: 1|10
-- result: 2|20
-- result: 1|10
CREATE PROCEDURE rs_while_loop @n INT AS
BEGIN
  DECLARE @i INT = 1
  WHILE @i <= @n
  BEGIN
    SELECT @i AS i, @i * 10 AS ten
    SET @i = @i + 1
  END
END
