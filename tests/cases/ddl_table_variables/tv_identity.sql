-- note: a list-splitting table function whose result table numbers its rows, and a procedure numbering a table variable; each called twice.
-- fixture: SET client_min_messages = warning;
-- call: SET client_min_messages = warning;
-- call: SELECT * FROM tv_split('x,y');
-- call: SELECT * FROM tv_split('z');
-- call: CALL tv_numbered(NULL);
-- call: CALL tv_numbered(NULL);
-- result: 1|x
-- result: 2|y
-- result: 1|z
-- result: 2
-- result: 2
CREATE FUNCTION tv_split (@list VARCHAR(100))
RETURNS @tbl TABLE (listpos INT IDENTITY(1, 1) NOT NULL, item VARCHAR(10))
AS
BEGIN
    DECLARE @pos INT, @rest VARCHAR(100)
    SET @rest = @list
    SET @pos = CHARINDEX(',', @rest)
    WHILE @pos > 0
    BEGIN
        INSERT INTO @tbl (item) VALUES (LEFT(@rest, @pos - 1))
        SET @rest = SUBSTRING(@rest, @pos + 1, 100)
        SET @pos = CHARINDEX(',', @rest)
    END
    INSERT INTO @tbl (item) VALUES (@rest)
    RETURN
END
GO
CREATE PROCEDURE tv_numbered @last INT OUTPUT
AS
BEGIN
    DECLARE @t TABLE (n INT IDENTITY(1,1) PRIMARY KEY, v CHAR(1))
    INSERT INTO @t (v) VALUES ('a')
    INSERT INTO @t (v) VALUES ('b')
    SELECT @last = MAX(n) FROM @t
END
