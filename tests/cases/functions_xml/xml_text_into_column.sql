-- note: an NTEXT parameter and an NVARCHAR(MAX) variable written into an xml column of the script's table, by INSERT ... VALUES and by UPDATE ... SET: each is cast to xml, which PostgreSQL takes from text only so.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS xt_event_log;
-- call: CALL xt_add_event('Login', '<props><p name="user">ann</p></props>');
-- call: CALL xt_add_event('Logout', '<props><p name="user">bob</p></props>');
-- call: SELECT log_type, (xpath('/props/p/text()', log_properties))[1]::text FROM xt_event_log ORDER BY log_id;
-- result: Login|ann
-- result: Logout|bob (edited)
CREATE TABLE dbo.xt_event_log (log_id INT IDENTITY PRIMARY KEY, log_type NVARCHAR(35), log_properties XML)
GO
CREATE PROCEDURE xt_add_event @log_type NVARCHAR(35), @log_properties NTEXT AS
BEGIN
  DECLARE @edited NVARCHAR(MAX)
  INSERT INTO dbo.xt_event_log (log_type, log_properties) VALUES (@log_type, @log_properties)
  IF @log_type = 'Logout'
  BEGIN
    SET @edited = REPLACE(CAST(@log_properties AS NVARCHAR(MAX)), '</p>', ' (edited)</p>')
    UPDATE dbo.xt_event_log SET log_properties = @edited WHERE log_id = SCOPE_IDENTITY()
  END
END
GO
