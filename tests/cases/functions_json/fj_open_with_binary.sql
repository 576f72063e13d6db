-- note: OPENJSON ... WITH reads a VARBINARY column's text as Base64, as SQL Server does: "QUJD" is the bytes of ABC, not of the text QUJD
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fj_photos;
-- fixture: CREATE TABLE fj_photos (id INT, photo BYTEA);
-- call: CALL fj_open_with_binary('[{"id":1,"photo":"QUJD"},{"id":2,"photo":"AAH/"}]');
-- call: SELECT string_agg(id || ':' || encode(photo, 'hex') || ':' || length(photo), ' ' ORDER BY id) FROM fj_photos;
-- result: 1:414243:3 2:0001ff:3
CREATE PROCEDURE fj_open_with_binary @j NVARCHAR(MAX) AS
BEGIN
  DELETE FROM fj_photos
  INSERT INTO fj_photos (id, photo)
  SELECT x.id, x.photo FROM OPENJSON(@j) WITH (id INT, photo VARBINARY(MAX)) AS x
END
