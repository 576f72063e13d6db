-- note: OPENJSON's and STRING_SPLIT's values are text, which T-SQL converts to the INT they meet, in IN, JOIN ... ON and WHERE (' 02' is 2), where PostgreSQL has no operator between integer and text
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS qtr_products CASCADE;
-- call: INSERT INTO qtr_products VALUES (1, 'one'), (2, 'two'), (3, 'three'), (20, 'twenty');
-- call: BEGIN;
-- call: CALL qtr_pick('[1, "20"]', '3, 02');
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: FETCH ALL FROM "<unnamed portal 3>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>|<unnamed portal 3>
-- result: 1
-- result: 20
-- result: two
-- result: three
-- result: two
-- result: three
CREATE TABLE qtr_products (id INT, name VARCHAR(20))
GO
CREATE PROCEDURE qtr_pick @ids NVARCHAR(MAX), @csv VARCHAR(100) AS
BEGIN
  SELECT id FROM qtr_products WHERE id IN (SELECT value FROM OPENJSON(@ids)) ORDER BY id
  SELECT p.name FROM qtr_products p JOIN STRING_SPLIT(@csv, ',') s ON s.value = p.id ORDER BY p.id
  SELECT p.name FROM qtr_products AS p, STRING_SPLIT(@csv, ',') AS s WHERE p.id = s.value ORDER BY p.id
END
GO
