-- note: names of another database lose the database name; NEXT VALUE FOR reads the sequence; variables named with # keep one name; brackets glued to words
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_db_t;
-- fixture: DROP SEQUENCE IF EXISTS nm_db_s;
-- fixture: CREATE SEQUENCE nm_db_s START 10;
-- fixture: CREATE TABLE nm_db_t (id INT, v INT);
-- call: CALL nm_other_db(5);
-- call: SELECT string_agg(id || ':' || v, ',' ORDER BY id) FROM nm_db_t;
-- result: 10:5,11:10
CREATE PROCEDURE nm_other_db @#v INT AS
BEGIN
  DECLARE @#id INT = NEXT VALUE FOR dbo.nm_db_s
  INSERT INTO shop.dbo.nm_db_t (id, v) VALUES (@#id, @#v)
  INSERT INTO[shop]..[nm_db_t](id, v)SELECT NEXT VALUE FOR nm_db_s, [v]*2 FROM srv.shop.dbo.nm_db_t
END
