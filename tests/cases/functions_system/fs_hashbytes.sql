-- note: HASHBYTES hashes an NVARCHAR's UTF-16 bytes and a VARCHAR's single bytes as SQL Server does, SHA1 included
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_hashes;
-- fixture: CREATE TABLE fs_hashes (id SERIAL, h BYTEA);
-- call: CALL fs_hashbytes('abc', 'abc');
-- call: SELECT string_agg(encode(h, 'hex'), ' ' ORDER BY id) FROM fs_hashes;
-- result: ce1473cf80c6b3fda8e3dfc006adc315 900150983cd24fb0d6963f7d28e17f72 a9993e364706816aba3e25717850c26c9cd0d89d 13e228567e8249fce53337f25d7970de3bd68ab2653424c7b8f9fd05e33caedf
CREATE PROCEDURE fs_hashbytes @n NVARCHAR(20), @v VARCHAR(20) AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO fs_hashes (h) VALUES (HASHBYTES('MD5', @n))
  INSERT INTO fs_hashes (h) VALUES (HASHBYTES('MD5', @v))
  INSERT INTO fs_hashes (h) VALUES (HASHBYTES('SHA1', @v))
  INSERT INTO fs_hashes (h) VALUES (HASHBYTES('SHA2_256', CAST(@v AS NVARCHAR(20))))
END
