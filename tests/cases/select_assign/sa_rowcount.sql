-- note: @@ROWCOUNT right after SELECT @v = ... FROM counts the rows the query read
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_rc;
-- fixture: CREATE TABLE sa_rc (id INT, grp INT);
-- fixture: INSERT INTO sa_rc VALUES (1, 1), (2, 1), (3, 2);
-- call: CALL sa_rowcount(1, NULL); CALL sa_rowcount(5, NULL);
-- result: 2:2:found
-- result: 0:-1:missing
CREATE PROCEDURE sa_rowcount @grp INT, @r VARCHAR(30) OUTPUT AS
BEGIN
  DECLARE @id INT = -1, @n INT, @seen VARCHAR(10) = 'found'
  SELECT @id = id FROM sa_rc WHERE grp = @grp ORDER BY id
  SET @n = @@ROWCOUNT
  SELECT @id = id FROM sa_rc WHERE grp = @grp ORDER BY id
  IF @@ROWCOUNT = 0
    SET @seen = 'missing'
  SET @r = CAST(@n AS VARCHAR(10)) + ':' + CAST(@id AS VARCHAR(10)) + ':' + @seen
END
