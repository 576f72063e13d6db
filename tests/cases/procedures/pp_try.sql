-- fixture: SET client_min_messages = warning;
-- fixture: DROP VIEW IF EXISTS pp_items_view;
-- fixture: DROP TABLE IF EXISTS pp_items, pp_log;
-- fixture: CREATE TABLE pp_items (id INT PRIMARY KEY, name VARCHAR(50), qty INT, price NUMERIC(10,2));
-- fixture: CREATE TABLE pp_log (id SERIAL, msg VARCHAR(200));
-- fixture: CREATE VIEW pp_items_view AS SELECT id, name FROM pp_items;
CREATE PROCEDURE pp_try @id INT AS
BEGIN
  BEGIN TRY
    BEGIN TRANSACTION
    DELETE FROM pp_items WHERE id = @id
    COMMIT
  END TRY
  BEGIN CATCH
    ROLLBACK TRAN
  END CATCH
END
