-- note: a callee's result sets take their places in the caller's order, after what the caller's path sent: when rso_opt_inner sends none, the count after it is the next result set, in the cursor the client named for that place, and the cursors no result set filled come back NULL
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rso_parts;
-- fixture: CREATE TABLE rso_parts (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO rso_parts VALUES (1, 'bolt'), (2, 'nut');
-- needs: rso_opt_inner
-- call: BEGIN;
-- call: CALL rso_opt_outer(0, 0, 'a', 'b', 'c');
-- call: FETCH ALL FROM a;
-- call: CALL rso_opt_outer(1, 1, 'd', 'e', 'f');
-- call: FETCH ALL FROM d;
-- call: FETCH ALL FROM e;
-- call: FETCH ALL FROM f;
-- call: CALL rso_opt_outer(0, 1, 'g', 'h', 'i');
-- call: FETCH ALL FROM g;
-- call: FETCH ALL FROM h;
-- call: COMMIT;
-- result: a||
-- result: 2
-- result: d|e|f
-- result: head
-- result: bolt
-- result: nut
-- result: 2
-- result: g|h|
-- result: bolt
-- result: nut
-- result: 2
CREATE PROCEDURE rso_opt_outer @head INT, @show INT AS
BEGIN
  SET NOCOUNT ON
  IF @head = 1 SELECT 'head' AS name
  EXEC rso_opt_inner @show
  SELECT COUNT(*) AS parts FROM rso_parts
END
