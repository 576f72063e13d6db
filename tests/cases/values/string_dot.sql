-- note: "+" with the literal '.' between columns of unknown type is concatenation
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dot_names;
-- fixture: CREATE TABLE dot_names (id INT, s VARCHAR(20), n VARCHAR(20)); INSERT INTO dot_names VALUES (1, 'dbo', 't1');
-- call: SELECT val_qualified(1);
-- result: dbo.t1
CREATE FUNCTION dbo.val_qualified (@id INT) RETURNS VARCHAR(50) AS
BEGIN
  RETURN (SELECT s + '.' + n FROM dot_names WHERE id = @id)
END
