-- note: JSON_MODIFY puts in a JSON_MODIFY's result and a FOR JSON sub-query as JSON, not as strings; JSON text held in a variable stays a string, as in T-SQL.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fj_events;
-- fixture: CREATE TABLE fj_events (id INT, name VARCHAR(20));
-- fixture: INSERT INTO fj_events VALUES (1, 'a'), (2, 'b');
-- call: SELECT fj_modify_nested('start');
-- result: {"Events":[{"Event":"start"}],"Last":{"id":1,"name":"a"},"All":[{"id":2}],"Held":"{\"x\":1}"}
CREATE FUNCTION fj_modify_nested (@name NVARCHAR(20)) RETURNS NVARCHAR(MAX) AS
BEGIN
  DECLARE @log NVARCHAR(MAX) = N'{"Events":[]}'
  DECLARE @held NVARCHAR(100) = JSON_MODIFY(N'{}', '$.x', 1)
  SET @log = JSON_MODIFY(@log, 'append $.Events', JSON_MODIFY(N'{}', '$.Event', @name))
  SET @log = JSON_MODIFY(@log, '$.Last', (SELECT id, name FROM fj_events WHERE id = 1 FOR JSON PATH, WITHOUT_ARRAY_WRAPPER))
  SET @log = JSON_MODIFY(@log, '$.All', (SELECT id FROM fj_events WHERE id = 2 FOR JSON PATH))
  RETURN JSON_MODIFY(@log, '$.Held', @held)
END
