-- note: DISABLE and ENABLE TRIGGER, of one trigger, of a list and of ALL, switch the table's triggers: only the row inserted while the trigger is enabled is logged.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_sw_items, tg_sw_log CASCADE;
-- fixture: CREATE TABLE tg_sw_items (id INT); CREATE TABLE tg_sw_log (id INT, what TEXT);
-- fixture: CREATE OR REPLACE FUNCTION tg_sw_f() RETURNS TRIGGER AS $$ BEGIN INSERT INTO tg_sw_log VALUES (NEW.id, TG_NAME); RETURN NULL; END; $$ LANGUAGE plpgsql;
-- fixture: CREATE TRIGGER tg_sw_audit AFTER INSERT ON tg_sw_items FOR EACH ROW EXECUTE FUNCTION tg_sw_f(); CREATE TRIGGER tg_sw_copy AFTER INSERT ON tg_sw_items FOR EACH ROW EXECUTE FUNCTION tg_sw_f();
-- call: CALL tg_switch(10);
-- call: SELECT string_agg(id || ':' || what, ',' ORDER BY id, what) FROM tg_sw_log;
-- call: SELECT count(*) FROM tg_sw_items;
-- result: 11:tg_sw_audit,13:tg_sw_audit,13:tg_sw_copy
-- result: 4
CREATE PROCEDURE tg_switch @id INT AS
BEGIN
  DISABLE TRIGGER dbo.tg_sw_audit, tg_sw_copy ON dbo.tg_sw_items
  INSERT INTO tg_sw_items VALUES (@id)
  ENABLE TRIGGER tg_sw_audit ON tg_sw_items;
  INSERT INTO tg_sw_items VALUES (@id + 1)
  disable trigger all on tg_sw_items
  INSERT INTO tg_sw_items VALUES (@id + 2)
  ENABLE TRIGGER ALL ON [dbo].[tg_sw_items]
  INSERT INTO tg_sw_items VALUES (@id + 3)
END
