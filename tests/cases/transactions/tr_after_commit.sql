-- note: A ROLLBACK undoes only its own transaction: the row of the transaction committed before it stays.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_ac;
-- fixture: CREATE TABLE tr_ac (id SERIAL, note VARCHAR(10));
-- call: CALL tr_after_commit();
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_ac;
-- result: x,z
CREATE PROCEDURE tr_after_commit AS
BEGIN
  BEGIN TRAN;
  INSERT INTO tr_ac (note) VALUES ('x');
  COMMIT;
  BEGIN TRAN;
  INSERT INTO tr_ac (note) VALUES ('y');
  ROLLBACK;
  INSERT INTO tr_ac (note) VALUES ('z');
END
