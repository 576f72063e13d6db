-- note: FOR JSON leaves out the row's own NULL columns only; a JSON_QUERY column goes in as written, the nulls inside it kept.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fj_cfg; CREATE TABLE fj_cfg (id INT, note VARCHAR(20), settings VARCHAR(100)); INSERT INTO fj_cfg VALUES (1, NULL, '{"proxy":null}'), (2, 'n', NULL);
-- call: SELECT fj_fragment_nulls()::jsonb = '[{"id":1,"settings":{"proxy":null}},{"id":2,"note":"n"}]'::jsonb, fj_fragment_nulls(1);
-- result: t|{"id":1,"settings":{"proxy":null}}
CREATE FUNCTION fj_fragment_nulls(@id INT = NULL) RETURNS NVARCHAR(MAX) AS
BEGIN
  IF @id IS NOT NULL
    RETURN (SELECT id, note, JSON_QUERY(settings) AS settings FROM fj_cfg WHERE id = @id FOR JSON PATH, WITHOUT_ARRAY_WRAPPER)
  RETURN (SELECT id, note, JSON_QUERY(settings) AS settings FROM fj_cfg ORDER BY id FOR JSON PATH)
END
