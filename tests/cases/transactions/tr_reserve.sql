-- note: A procedure that rolls back its own transaction and returns a code: the work since BEGIN TRAN is undone, the row written before it stays, and the caller reads the code.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_rs_log, tr_rs_stock;
-- fixture: CREATE TABLE tr_rs_log (id SERIAL, note VARCHAR(100));
-- fixture: CREATE TABLE tr_rs_stock (qty INT);
-- fixture: INSERT INTO tr_rs_stock VALUES (5);
-- call: CALL tr_reserve(8);
-- call: CALL tr_reserve(2);
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_rs_log;
-- call: SELECT qty FROM tr_rs_stock;
-- result: 3
-- result: 0
-- result: asked 8,asked 2
-- result: 3
CREATE PROCEDURE tr_reserve @qty INT AS
BEGIN
  INSERT INTO tr_rs_log (note) VALUES ('asked ' + CAST(@qty AS VARCHAR(10)))
  BEGIN TRAN
  UPDATE tr_rs_stock SET qty = qty - @qty
  IF (SELECT qty FROM tr_rs_stock) < 0
  BEGIN
    ROLLBACK TRAN
    RETURN 3
  END
  COMMIT TRAN
  RETURN 0
END
