-- note: The rows that the INSERT ... EXEC of ie_total reads.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ie_items;
-- fixture: CREATE TABLE ie_items (id INT, qty INT);
-- fixture: INSERT INTO ie_items VALUES (1, 5), (2, 50), (3, 500);
CREATE PROCEDURE ie_rows @min INT AS
BEGIN
  SELECT id, qty FROM ie_items WHERE qty >= @min ORDER BY id
END
GO
