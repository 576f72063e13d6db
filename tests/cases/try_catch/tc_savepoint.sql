-- note: ROLLBACK TRAN to a savepoint undoes only the work since SAVE TRAN: the row inserted before the SAVE stays, the one after it goes, and the procedure goes on.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_sv;
-- fixture: CREATE TABLE tc_sv (id INT);
-- call: CALL tc_savepoint();
-- call: SELECT string_agg(id::text, ',' ORDER BY id) FROM tc_sv;
-- result: 1,3
CREATE PROCEDURE tc_savepoint AS
BEGIN
  BEGIN TRAN;
  INSERT INTO tc_sv (id) VALUES (1)
  SAVE TRAN s1
  INSERT INTO tc_sv (id) VALUES (2)
  ROLLBACK TRAN s1
  INSERT INTO tc_sv (id) VALUES (3)
  COMMIT TRAN
END
