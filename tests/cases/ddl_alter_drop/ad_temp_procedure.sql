-- note: a temporary procedure, created in the session and found through pg_temp.
CREATE PROCEDURE #AD_Bump @n INT OUTPUT AS
BEGIN
  SET @n = @n + 1
END
