-- note: SOUNDEX and UNICODE stay; H and W do not part letters of one code (Ashcraft A261), a first letter's code is not repeated (Pfister P236)
-- call: SELECT fs_soundex('Robert'), fs_soundex('Ashcraft'), fs_soundex('Pfister'), fs_soundex('Lee');
-- result: R163 82|A261 65|P236 80|L000 76
CREATE FUNCTION fs_soundex (@s NVARCHAR(30)) RETURNS VARCHAR(20) AS
BEGIN
  RETURN SOUNDEX(@s) + ' ' + CAST(UNICODE(UPPER(@s)) AS VARCHAR(10))
END
GO
