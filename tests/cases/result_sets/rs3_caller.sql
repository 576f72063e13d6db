-- note: EXEC of a procedure of the script through its database's name (db.dbo.p and db..p) passes the caller's cursors on, so each call's rows reach the client in order, as for EXEC p
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rso_parts;
-- fixture: CREATE TABLE rso_parts (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO rso_parts VALUES (1, 'bolt'), (2, 'nut');
-- needs: rso_opt_inner
-- call: BEGIN;
-- call: CALL rs3_caller('first', 'second');
-- call: FETCH ALL FROM first;
-- call: FETCH ALL FROM second;
-- call: COMMIT;
-- result: first|second
-- result: bolt
-- result: nut
-- result: bolt
-- result: nut
CREATE PROCEDURE dbo.rs3_caller AS
BEGIN
  SET NOCOUNT ON
  EXEC ShopDb.dbo.rso_opt_inner 1
  EXEC [ShopDb]..[rso_opt_inner] @show = 1
END
