-- note: DELETE [KeysTable] FROM @keyIds AS [KeyIds] JOIN [KeysTable] ON ...: the target joined after the first table deletes the rows the join finds, once each though two keys find one row.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS keystable; CREATE TABLE keystable (id INT, k VARCHAR(10)); INSERT INTO keystable VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd');
-- call: SET client_min_messages = warning;
-- call: CALL dml_delete_target_joined(NULL);
-- call: SELECT string_agg(id || k, ',' ORDER BY id) FROM keystable;
-- result: 2
-- result: 2b,4d
CREATE PROCEDURE dml_delete_target_joined @gone INT OUTPUT AS
BEGIN
  DECLARE @keyIds TABLE (Id INT)
  INSERT INTO @keyIds VALUES (1), (3), (3), (9)
  DELETE [KeysTable] FROM @keyIds AS [KeyIds] JOIN [KeysTable] ON [KeysTable].[id] = [KeyIds].[Id]
  SET @gone = @@ROWCOUNT
END
GO
