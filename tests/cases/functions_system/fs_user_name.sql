-- note: USER_NAME() becomes CURRENT_USER
-- call: SELECT fs_user_name('postgres'), fs_user_name('nobody');
-- result: 1|0
CREATE FUNCTION fs_user_name (@who VARCHAR(128)) RETURNS INT AS
BEGIN
  IF @who = USER_NAME()
    RETURN 1
  RETURN 0
END
GO
