-- note: a KEYSET cursor keeps the rows OPEN found and reads each row's values when it fetches it: an UPDATE after OPEN shows, a row inserted after OPEN does not, and a row no longer meeting the WHERE is still fetched
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS cur_ks_items;
-- call: INSERT INTO cur_ks_items (name, qty) VALUES ('a', 1), ('b', 2), ('c', 3);
-- call: CALL cur_keyset(NULL);
-- result: 1:0,2:30,3:30,
CREATE TABLE dbo.cur_ks_items (id INT IDENTITY(1, 1) PRIMARY KEY, name VARCHAR(20), qty INT)
GO
CREATE PROCEDURE cur_keyset @out VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @id INT, @qty INT
  SET @out = ''
  DECLARE c CURSOR LOCAL KEYSET FOR SELECT i.id, qty * 10 FROM dbo.cur_ks_items i WHERE qty > 0 ORDER BY id
  OPEN c
  UPDATE dbo.cur_ks_items SET qty = qty + 1 WHERE id = 2
  UPDATE dbo.cur_ks_items SET qty = 0 WHERE id = 1
  INSERT INTO dbo.cur_ks_items (name, qty) VALUES ('d', 4)
  FETCH NEXT FROM c INTO @id, @qty
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @out = @out + CAST(@id AS VARCHAR(5)) + ':' + CAST(@qty AS VARCHAR(5)) + ','
    FETCH NEXT FROM c INTO @id, @qty
  END
  CLOSE c
  DEALLOCATE c
END
GO
