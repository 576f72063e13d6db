-- note: the current user, time and NULL written as bare names
-- call: SELECT fb_names();
-- result: ok
CREATE FUNCTION fb_names() RETURNS VARCHAR(20) AS
BEGIN
  DECLARE @d DATETIME, @u VARCHAR(100), @x INT
  SET @d = CURRENT_TIMESTAMP
  SET @u = USER
  SET @x = NULL
  IF @u = CURRENT_USER AND @d IS NOT NULL AND @x IS NULL
    RETURN 'ok'
  RETURN 'no'
END
