-- note: Transactions. Without its ";" a BEGIN TRAN becomes "/* BEGIN TRAN */;", which PostgreSQL rejects; that form is left out here.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_tran AS
BEGIN
  DECLARE @a INT
  BEGIN TRAN;
  SET @a = 1
  COMMIT;
  BEGIN TRANSACTION;
  SET @a = 2
  COMMIT TRANSACTION
END
GO
