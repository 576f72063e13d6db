-- note: HASHBYTES of a "+" with an NVARCHAR term (a parameter, an N'' literal, a CAST) hashes the UTF-16 bytes of the whole text; a "+" of VARCHAR terms only hashes single bytes
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_hashes_concat;
-- fixture: CREATE TABLE fs_hashes_concat (id SERIAL, h BYTEA);
-- call: CALL fs_hashbytes_concat(N'c', 'ab', 'bc');
-- call: SELECT string_agg(encode(h, 'hex'), ' ' ORDER BY id) FROM fs_hashes_concat;
-- result: ce1473cf80c6b3fda8e3dfc006adc315 ce1473cf80c6b3fda8e3dfc006adc315 ce1473cf80c6b3fda8e3dfc006adc315 900150983cd24fb0d6963f7d28e17f72
CREATE PROCEDURE fs_hashbytes_concat @n NVARCHAR(20), @v VARCHAR(20), @w VARCHAR(20) AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO fs_hashes_concat (h) VALUES (HASHBYTES('MD5', @v + @n))
  INSERT INTO fs_hashes_concat (h) VALUES (HASHBYTES('MD5', N'a' + @w))
  INSERT INTO fs_hashes_concat (h) VALUES (HASHBYTES('MD5', LEFT(@v, 1) + CAST(@w AS NVARCHAR(20))))
  INSERT INTO fs_hashes_concat (h) VALUES (HASHBYTES('MD5', 'a' + @w))
END
