-- note: FOR JSON PATH gives objects of the named columns; NULL values leave their key out
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fj_items; CREATE TABLE fj_items (id INT, name VARCHAR(20), note VARCHAR(20)); INSERT INTO fj_items VALUES (2, 'b', NULL), (1, 'a', 'n');
-- call: SELECT fj_list()::jsonb = '[{"id":1,"Name":"a","note":"n"},{"id":2,"Name":"b"}]'::jsonb;
-- result: t
CREATE FUNCTION fj_list() RETURNS NVARCHAR(MAX) AS
BEGIN
  RETURN (SELECT id, name AS [Name], note FROM fj_items ORDER BY id FOR JSON PATH)
END
