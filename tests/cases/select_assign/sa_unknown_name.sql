-- note: SELECT @id = id FROM ... WHERE: no row keeps the variable's value (0), not NULL
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_users;
-- fixture: CREATE TABLE sa_users (id INT, name VARCHAR(20));
-- fixture: INSERT INTO sa_users VALUES (1, 'ann'), (2, 'bob');
-- call: SELECT sa_user_id('zed'), sa_user_id('bob'), sa_user_id(NULL);
-- result: 0|2|0
CREATE FUNCTION dbo.sa_user_id(@name VARCHAR(20)) RETURNS INT AS
BEGIN
  DECLARE @id INT = 0;
  SELECT @id = id FROM dbo.sa_users WHERE name = @name;
  RETURN @id;
END
