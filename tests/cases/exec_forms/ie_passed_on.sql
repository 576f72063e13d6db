-- note: A procedure whose only result set is the one of the procedure it calls passes that cursor on.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ie_items;
-- fixture: CREATE TABLE ie_items (id INT, qty INT);
-- fixture: INSERT INTO ie_items VALUES (1, 5), (2, 50), (3, 500);
-- needs: ie_rows
CREATE PROCEDURE ie_passed_on @min INT AS
BEGIN
  EXEC dbo.ie_rows @min
END
GO
