-- note: a cursor over deleted, row by row: the trigger reads the deleted rows as its transition table.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_cd_items; DROP TABLE IF EXISTS tg_cd_log;
-- fixture: CREATE TABLE tg_cd_items (a INT, b INT); CREATE TABLE tg_cd_log (a INT, b INT);
-- call: INSERT INTO tg_cd_items VALUES (1, 10), (2, 20), (3, 30);
-- call: DELETE FROM tg_cd_items WHERE a < 3;
-- call: SELECT count(*), sum(b) FROM tg_cd_log;
-- result: 2|30
CREATE TRIGGER tg_cursor_deleted ON tg_cd_items AFTER DELETE AS
BEGIN
  DECLARE @a INT, @b INT
  DECLARE c1 CURSOR STATIC FOR (SELECT a, b FROM DELETED)
  OPEN c1
  FETCH NEXT FROM c1 INTO @a, @b
  WHILE @@FETCH_STATUS = 0
  BEGIN
    INSERT INTO tg_cd_log (a, b) VALUES (@a, @b)
    FETCH NEXT FROM c1 INTO @a, @b
  END
  CLOSE c1
  DEALLOCATE c1
END
