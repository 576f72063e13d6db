-- note: a DYNAMIC cursor sees changes to the rows it has not fetched yet: a later duplicate cancelled in the loop is fetched as cancelled, and a row deleted in the loop is passed over (the loop goes on to the next).
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS cur_dy_orders;
-- call: INSERT INTO cur_dy_orders (ref, status) VALUES ('a', 'open'), ('b', 'open'), ('a', 'open'), ('xb', 'open'), ('c', 'open');
-- call: CALL cur_dynamic(NULL);
-- result: 1:open,2:open,3:cancelled,5:open,
CREATE TABLE dbo.cur_dy_orders (id INT IDENTITY(1, 1) PRIMARY KEY, ref VARCHAR(10), status VARCHAR(10))
GO
CREATE PROCEDURE cur_dynamic @out VARCHAR(200) OUTPUT AS
BEGIN
  DECLARE @id INT, @ref VARCHAR(10), @status VARCHAR(10)
  SET @out = ''
  DECLARE c CURSOR LOCAL DYNAMIC FOR SELECT id, ref, status FROM dbo.cur_dy_orders ORDER BY id
  OPEN c
  FETCH NEXT FROM c INTO @id, @ref, @status
  WHILE @@FETCH_STATUS = 0
  BEGIN
    IF @status = 'open'
    BEGIN
      UPDATE dbo.cur_dy_orders SET status = 'cancelled' WHERE ref = @ref AND id > @id
      DELETE FROM dbo.cur_dy_orders WHERE ref = 'x' + @ref
    END
    SET @out = @out + CAST(@id AS VARCHAR(5)) + ':' + @status + ','
    FETCH NEXT FROM c INTO @id, @ref, @status
  END
  CLOSE c
  DEALLOCATE c
END
