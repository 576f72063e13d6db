-- note: DECLARE with @@TRANCOUNT and @@ROWCOUNT as its value, as the first statement, after an UPDATE and inside a transaction: each reads the count where the DECLARE stands, as SET would.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_dc_t, tr_dc_out;
-- fixture: CREATE TABLE tr_dc_t (a INT);
-- fixture: CREATE TABLE tr_dc_out (outside INT, changed INT, inside INT, rows_now INT);
-- fixture: INSERT INTO tr_dc_t VALUES (1), (2), (3);
-- call: CALL tr_declare_counts(2);
-- call: SELECT outside || ' ' || changed || ' ' || inside || ' ' || rows_now FROM tr_dc_out;
-- result: 0 2 1 3
CREATE PROCEDURE tr_declare_counts @limit INT AS
BEGIN
  DECLARE @outside INT = @@TRANCOUNT
  UPDATE tr_dc_t SET a = a + 10 WHERE a <= @limit
  DECLARE @changed INT = @@ROWCOUNT
  BEGIN TRAN
  DECLARE @inside INT = @@TRANCOUNT, @rows INT = (SELECT COUNT(*) FROM tr_dc_t)
  COMMIT
  INSERT INTO tr_dc_out VALUES (@outside, @changed, @inside, @rows)
END
