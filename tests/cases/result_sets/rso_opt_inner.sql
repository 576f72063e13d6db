-- note: a procedure whose one result set stands under an IF, called from rso_opt_outer
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rso_parts;
-- fixture: CREATE TABLE rso_parts (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO rso_parts VALUES (1, 'bolt'), (2, 'nut');
-- call: BEGIN;
-- call: CALL rso_opt_inner(0, 'hidden');
-- call: CALL rso_opt_inner(1, 'shown');
-- call: FETCH ALL FROM shown;
-- call: COMMIT;
-- result:
-- result: shown
-- result: bolt
-- result: nut
CREATE PROCEDURE rso_opt_inner @show INT AS
BEGIN
  IF @show = 1
    SELECT name FROM rso_parts ORDER BY id
END
