-- note: DATALENGTH of an NVARCHAR or NTEXT column of a table the routine creates counts 2 bytes a character, a VARCHAR column 1; HASHBYTES of an NVARCHAR column hashes its UTF-16 bytes
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fl_dl_out;
-- fixture: CREATE TABLE fl_dl_out (k TEXT, v TEXT);
-- call: SET client_min_messages = warning;
-- call: CALL fl_datalength_national_columns();
-- call: SELECT string_agg(k || '=' || COALESCE(v, 'null'), ' ' ORDER BY k) FROM fl_dl_out;
-- result: chars=3 code=3 hash=1 memo=8 name=6 where=1
CREATE PROCEDURE fl_datalength_national_columns AS
BEGIN
  DECLARE @n INT
  CREATE TABLE #fl_people (id INT, name NVARCHAR(40), code VARCHAR(10), memo NTEXT)
  INSERT INTO #fl_people VALUES (1, N'abc', 'abc', N'memo')
  DELETE FROM fl_dl_out
  INSERT INTO fl_dl_out (k, v) SELECT 'name', DATALENGTH(name) FROM #fl_people
  INSERT INTO fl_dl_out (k, v) SELECT 'code', DATALENGTH(code) FROM #fl_people
  INSERT INTO fl_dl_out (k, v) SELECT 'memo', DATALENGTH(memo) FROM #fl_people
  SELECT @n = DATALENGTH(name) / 2 FROM #fl_people WHERE id = 1
  INSERT INTO fl_dl_out VALUES ('chars', @n)
  SELECT @n = COUNT(*) FROM #fl_people WHERE DATALENGTH(name) = 6
  INSERT INTO fl_dl_out VALUES ('where', @n)
  SELECT @n = COUNT(*) FROM #fl_people WHERE HASHBYTES('MD5', name) = HASHBYTES('MD5', N'abc')
  INSERT INTO fl_dl_out VALUES ('hash', @n)
END
