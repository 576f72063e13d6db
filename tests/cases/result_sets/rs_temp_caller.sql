-- note: a caller that EXECs a procedure whose result set reads its own #temp table twice: both calls' rows reach the caller's cursors, the first call's unchanged by the second
-- needs: rs_temp_twice
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_tt_items;
-- fixture: CREATE TABLE rs_tt_items (id INT PRIMARY KEY, grp INT, name VARCHAR(20));
-- fixture: INSERT INTO rs_tt_items VALUES (1, 1, 'one'), (2, 2, 'two'), (3, 2, 'three');
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL rs_temp_caller(NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 1|one
-- result: 2|two
-- result: 3|three
CREATE PROCEDURE rs_temp_caller AS
BEGIN
  SET NOCOUNT ON
  EXEC dbo.rs_temp_twice 1
  EXEC dbo.rs_temp_twice 2
END
