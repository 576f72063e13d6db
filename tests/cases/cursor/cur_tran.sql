-- note: A transaction undone when a test fails.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS cur_items (id INT, name VARCHAR(50));
CREATE PROCEDURE cur_tran @id INT AS
BEGIN
  BEGIN TRAN;
  IF @id < 0
  BEGIN
    ROLLBACK TRANSACTION;
    RETURN;
  END
  COMMIT TRANSACTION;
END
