-- note: FOR JSON PATH with dotted names nests the columns in objects, those of one first name together; NULL members left out; the text has no blanks
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fj_customers; CREATE TABLE fj_customers (id INT, name VARCHAR(20), city VARCHAR(20), zip VARCHAR(10), note VARCHAR(20));
-- fixture: INSERT INTO fj_customers VALUES (2, 'Bo', 'Rome', NULL, NULL), (1, 'Al', 'Oslo', '0150', 'n');
-- call: SELECT fj_nested();
-- result: [{"customer":{"id":1,"name":"Al"},"address":{"city":"Oslo","zip":"0150"},"note":"n"},{"customer":{"id":2,"name":"Bo"},"address":{"city":"Rome"}}]
CREATE FUNCTION fj_nested() RETURNS NVARCHAR(MAX) AS
BEGIN
  RETURN (SELECT c.id AS [customer.id], c.name AS [customer.name], c.city AS [address.city], c.zip AS [address.zip], c.note
          FROM fj_customers c
          ORDER BY c.id
          FOR JSON PATH)
END
