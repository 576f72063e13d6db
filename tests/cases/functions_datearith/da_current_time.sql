-- note: GETDATE becomes NOW, GETUTCDATE the current time in UTC
-- call: SET TIME ZONE 'Asia/Tokyo';
-- call: SELECT da_current_time();
-- result: 9
CREATE FUNCTION da_current_time () RETURNS INT AS
BEGIN
  DECLARE @local DATETIME = GETDATE()
  DECLARE @utc DATETIME = GETUTCDATE()
  IF @local > DATEADD(mi, 1, GETDATE())
    RETURN -1
  RETURN DATEDIFF(hh, @utc, @local)
END
GO
