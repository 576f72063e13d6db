-- note: ISNULL(column, '-') is text: "+" after it concatenates
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dash_names;
-- fixture: CREATE TABLE dash_names (id INT, s VARCHAR(20), n VARCHAR(20)); INSERT INTO dash_names VALUES (1, NULL, 'x'), (2, 'a', NULL);
-- call: SELECT val_dash_label(1), val_dash_label(2);
-- result: -x|a-
CREATE FUNCTION dbo.val_dash_label (@id INT) RETURNS VARCHAR(50) AS
BEGIN
  RETURN (SELECT ISNULL(s, '-') + ISNULL(n, '-') FROM dash_names WHERE id = @id)
END
