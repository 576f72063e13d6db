-- note: NEWID() becomes gen_random_uuid() written in upper case, as SQL Server writes a GUID; each call gives a new value (UNIQUEIDENTIFIER is CHAR(36))
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_tokens;
-- fixture: CREATE TABLE fs_tokens (id CHAR(36) NOT NULL, label VARCHAR(20));
-- call: CALL fs_newid('a');
-- call: SELECT count(DISTINCT id), count(*) FROM fs_tokens WHERE label = 'a';
-- result: 2|2
CREATE PROCEDURE fs_newid @label VARCHAR(20) AS
BEGIN
  DECLARE @id UNIQUEIDENTIFIER
  SET @id = NEWID()
  INSERT INTO fs_tokens (id, label) VALUES (@id, @label)
  INSERT INTO fs_tokens (id, label) VALUES (newid(), @label)
END
GO
