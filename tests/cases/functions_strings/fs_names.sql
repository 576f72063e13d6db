-- note: string functions over a table's column, joined with "+"
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_people;
-- fixture: CREATE TABLE fs_people (id INT, first_name VARCHAR(20), last_name VARCHAR(20));
-- fixture: INSERT INTO fs_people VALUES (1, 'ada', 'lovelace'), (2, 'alan', 'turing');
-- call: SELECT fs_names(1), fs_names(2);
-- result: a. Lovelace/lovElacE|a. Turing/turing
CREATE FUNCTION fs_names (@id INT) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @result VARCHAR(100)
  SELECT @result = STUFF(first_name, 2, 20, '. ') + STUFF(last_name, 1, 1, UPPER(SUBSTRING(last_name, 1, 1)))
    + '/' + REPLACE(last_name, 'e', 'E')
  FROM fs_people WHERE id = @id
  RETURN @result
END
GO
