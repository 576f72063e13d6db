CREATE OR REPLACE FUNCTION tg_se_audit_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO tg_se_log (id, what)
  SELECT COALESCE(i.id, d.id), CASE WHEN d.id IS NULL THEN 'I' WHEN i.id IS NULL THEN 'D' ELSE 'U' END
  FROM inserted i FULL JOIN deleted d ON d.id = i.id;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION tg_se_audit_insert_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO tg_se_log (id, what)
  SELECT COALESCE(i.id, d.id), CASE WHEN d.id IS NULL THEN 'I' WHEN i.id IS NULL THEN 'D' ELSE 'U' END
  FROM inserted i FULL JOIN (SELECT * FROM INSERTED WHERE FALSE) d ON d.id = i.id;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION tg_se_audit_delete_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO tg_se_log (id, what)
  SELECT COALESCE(i.id, d.id), CASE WHEN d.id IS NULL THEN 'I' WHEN i.id IS NULL THEN 'D' ELSE 'U' END
  FROM (SELECT * FROM DELETED WHERE FALSE) i FULL JOIN deleted d ON d.id = i.id;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tg_se_audit_insert AFTER INSERT 
ON tg_se_items 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_se_audit_insert_trigger_function();

CREATE OR REPLACE TRIGGER tg_se_audit_update AFTER UPDATE 
ON tg_se_items 
REFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_se_audit_trigger_function();

CREATE OR REPLACE TRIGGER tg_se_audit_delete AFTER DELETE 
ON tg_se_items 
REFERENCING OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_se_audit_delete_trigger_function();

 
CREATE OR REPLACE PROCEDURE tg_se_switch() AS $$
BEGIN
  INSERT INTO tg_se_items VALUES (1, 1);
  ALTER TABLE tg_se_items DISABLE TRIGGER tg_se_audit_insert, DISABLE TRIGGER tg_se_audit_update, DISABLE TRIGGER tg_se_audit_delete;
  INSERT INTO tg_se_items VALUES (2, 1);
  UPDATE tg_se_items SET qty = 2 WHERE id = 2;
  DELETE FROM tg_se_items WHERE id = 1;
  ALTER TABLE tg_se_items ENABLE TRIGGER tg_se_audit_insert, ENABLE TRIGGER tg_se_audit_update, ENABLE TRIGGER tg_se_audit_delete;
  UPDATE tg_se_items SET qty = 3;
  DELETE FROM tg_se_items WHERE id = 2;
  INSERT INTO tg_se_items VALUES (1, 1);
END;
$$ LANGUAGE plpgsql;
