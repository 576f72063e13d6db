-- note: the routine after the trigger converts as a routine of its own
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_then_items;
-- fixture: CREATE TABLE tg_then_items (id INT);
-- call: CALL tg_after_trigger();
-- call: INSERT INTO tg_then_items VALUES (1);
-- call: SELECT count(*) FROM tg_then_items;
-- result: 1
CREATE TRIGGER tg_before_procedure ON tg_then_items AFTER INSERT AS BEGIN SET NOCOUNT ON END
GO
CREATE PROCEDURE tg_after_trigger AS BEGIN SET NOCOUNT ON END
GO
