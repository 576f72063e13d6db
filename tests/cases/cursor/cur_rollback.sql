-- note: ROLLBACK in its T-SQL forms.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS cur_items (id INT, name VARCHAR(50));
CREATE PROCEDURE cur_rollback AS
BEGIN
  ROLLBACK TRANSACTION;
  ROLLBACK TRAN t1
  ROLLBACK
  ROLLBACK WORK
END
