-- note: COLUMNS_UPDATED() in an AFTER trigger is SQL Server's mask of the columns the UPDATE set, each column a bit in the table's order (all of them in an INSERT, the columns set also when no row changes), which & tests
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS tb_cu_item; DROP TABLE IF EXISTS tb_cu_log;
-- call: INSERT INTO tb_cu_item VALUES (1, 'a', 10, 1);
-- call: UPDATE tb_cu_item SET name = 'b';
-- call: UPDATE tb_cu_item SET qty = 2, price = 11;
-- call: UPDATE tb_cu_item SET name = name WHERE id = 99;
-- call: SELECT string_agg(mask || ':' || price_or_qty, ',' ORDER BY n) FROM tb_cu_log;
-- result: 15:1,2:0,12:1,2:0
CREATE TABLE dbo.tb_cu_item (id INT, name VARCHAR(20), price INT, qty INT)
GO
CREATE TABLE dbo.tb_cu_log (n INT IDENTITY(1, 1), mask INT, price_or_qty INT)
GO
CREATE TRIGGER dbo.tb_cu_audit ON dbo.tb_cu_item AFTER INSERT, UPDATE AS
BEGIN
  DECLARE @m INT
  SET @m = COLUMNS_UPDATED()
  IF (COLUMNS_UPDATED() & 12) > 0
    INSERT INTO dbo.tb_cu_log (mask, price_or_qty) VALUES (@m, 1)
  ELSE
    INSERT INTO dbo.tb_cu_log (mask, price_or_qty) VALUES (@m, 0)
END
GO
