-- note: CHARINDEX on a column, with and without a start, in a query
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_people;
-- fixture: CREATE TABLE fs_people (id INT, full_name VARCHAR(50));
-- fixture: INSERT INTO fs_people VALUES (1, 'J. Smith'), (2, 'Ann Lee'), (3, 'K.L. Jones');
-- call: SELECT fs_charindex_table(1), fs_charindex_table(3);
-- result: 2|1
CREATE FUNCTION fs_charindex_table (@from INT) RETURNS INT AS
BEGIN
  DECLARE @n INT
  SELECT @n = COUNT(*) FROM fs_people
  WHERE CHARINDEX('.', full_name, @from) > 0 AND CHARINDEX(' ', full_name) > 0
  RETURN @n
END
