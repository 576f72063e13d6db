-- note: a procedure that EXECs one procedure or returns a row of its own, by its argument, sends one result set either way: one cursor, which holds the callee's rows or its own
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rso_parts;
-- fixture: CREATE TABLE rso_parts (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO rso_parts VALUES (1, 'bolt'), (2, 'nut');
-- needs: rso_opt_inner
-- call: BEGIN;
-- call: CALL rso_dispatch(1, 'parts');
-- call: FETCH ALL FROM parts;
-- call: CALL rso_dispatch(2, 'other');
-- call: FETCH ALL FROM other;
-- call: COMMIT;
-- result: parts
-- result: bolt
-- result: nut
-- result: other
-- result: none
CREATE PROCEDURE rso_dispatch @kind INT AS
BEGIN
  SET NOCOUNT ON
  IF @kind = 1
    EXEC rso_opt_inner 1
  ELSE
    SELECT 'none' AS name
END
