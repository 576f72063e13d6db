-- note: a trigger whose body is one TRY ... CATCH with no BEGIN and END around it is read to its END CATCH: both statements of the TRY part run for each INSERT
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_tb_items, tg_tb_log;
-- fixture: CREATE TABLE tg_tb_items (id INT, qty INT); CREATE TABLE tg_tb_log (id INT, what VARCHAR(10));
-- call: INSERT INTO tg_tb_items VALUES (1, 5), (2, 7);
-- call: INSERT INTO tg_tb_items VALUES (3, 1);
-- call: SELECT string_agg(id || ':' || what, ',' ORDER BY what, id) FROM tg_tb_log;
-- result: 1:item,2:item,3:item,1:rows,2:rows
CREATE TRIGGER dbo.tg_try_body ON dbo.tg_tb_items AFTER INSERT AS
BEGIN TRY
  INSERT INTO dbo.tg_tb_log (id, what) SELECT id, 'item' FROM inserted
  INSERT INTO dbo.tg_tb_log (id, what) SELECT COUNT(*), 'rows' FROM inserted
END TRY
BEGIN CATCH
  INSERT INTO dbo.tg_tb_log (id, what) VALUES (-1, 'failed')
END CATCH
