-- note: UNIQUEIDENTIFIER values are CHAR(36) text in SQL Server's form, upper case without braces: a lower-case parameter finds the upper-case row, a CAST writes upper case, one GUID in two letter cases or with braces is equal, NEWID() gives the form and compares with a variable
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS guid_errors;
-- fixture: CREATE TABLE guid_errors (ErrorId CHAR(36) NOT NULL, AllXml TEXT);
-- fixture: INSERT INTO guid_errors VALUES ('6F1C2A9E-0B4D-4E5F-8A6B-7C8D9E0F1A2B', '<error/>');
-- call: CALL guid_form('6f1c2a9e-0b4d-4e5f-8a6b-7c8d9e0f1a2b', '{a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11}', NULL);
-- result: <error/>|ORD-6F1C2A9E-0B4D-4E5F-8A6B-7C8D9E0F1A2B|same|same|6F9619FF-8B86-D011-B42D-00C04FC964FF|new
CREATE PROCEDURE guid_form @ErrorId UNIQUEIDENTIFIER, @text VARCHAR(40), @out VARCHAR(400) OUTPUT AS
BEGIN
  DECLARE @xml NVARCHAR(100), @a UNIQUEIDENTIFIER, @g UNIQUEIDENTIFIER
  DECLARE @id UNIQUEIDENTIFIER = '{6f9619ff-8b86-d011-b42d-00c04fc964ff}'
  DECLARE @b UNIQUEIDENTIFIER = @text
  SELECT @xml = AllXml FROM guid_errors WHERE ErrorId = @ErrorId
  SET @a = 'A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11'
  SET @g = NEWID()
  SET @out = ISNULL(@xml, 'none') + '|ORD-' + CAST(@ErrorId AS VARCHAR(36))
    + '|' + CASE WHEN @a = @b THEN 'same' ELSE 'differ' END
    + '|' + CASE WHEN @a = CONVERT(UNIQUEIDENTIFIER, @text) THEN 'same' ELSE 'differ' END
    + '|' + CAST(@id AS VARCHAR(36))
    + '|' + CASE WHEN @g <> NEWID() AND CAST(@g AS VARCHAR(36)) = UPPER(CAST(@g AS VARCHAR(36))) THEN 'new' ELSE 'old' END
END
