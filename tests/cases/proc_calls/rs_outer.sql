-- note: the rows of a procedure it EXECs reach the caller through a cursor parameter after its own
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- needs: rs_inner
-- call: BEGIN;
-- call: CALL pc_outer_rows(3, 'own_rows', 'inner_rows');
-- call: FETCH ALL FROM own_rows;
-- call: FETCH ALL FROM inner_rows;
-- call: COMMIT;
-- result: own_rows|inner_rows
-- result: outer
-- result: 3|three
CREATE PROCEDURE pc_outer_rows @min INT AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO pc_log (msg) VALUES ('outer')
  SELECT msg FROM pc_log
  EXEC pc_inner_rows @min
END
