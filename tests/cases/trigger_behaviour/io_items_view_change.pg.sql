CREATE OR REPLACE FUNCTION io_items_view_change_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF to_regclass('pg_temp.io_items_view_change$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_items_view_change$inserted AS SELECT * FROM io_items_view WITH NO DATA; END IF;
  IF to_regclass('pg_temp.io_items_view_change$deleted') IS NULL THEN CREATE TEMPORARY TABLE io_items_view_change$deleted AS SELECT * FROM io_items_view WITH NO DATA; END IF;
  UPDATE io_items AS t SET label = i.label || '!' FROM io_items_view_change$inserted i WHERE i.id = t.id;
  DELETE FROM io_items
  WHERE id IN (SELECT d.id FROM io_items_view_change$deleted d WHERE NOT EXISTS (SELECT 1 FROM io_items_view_change$inserted i WHERE i.id = d.id));
DELETE FROM io_items_view_change$inserted; DELETE FROM io_items_view_change$deleted; RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION io_items_view_change_rows_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.io_items_view', pg_trigger_depth()::TEXT || TG_OP, TRUE); RETURN NULL; END IF;
  IF TG_OP <> 'DELETE' THEN IF to_regclass('pg_temp.io_items_view_change$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_items_view_change$inserted AS SELECT * FROM io_items_view WITH NO DATA; END IF; INSERT INTO io_items_view_change$inserted SELECT NEW.*; END IF;
  IF to_regclass('pg_temp.io_items_view_change$deleted') IS NULL THEN CREATE TEMPORARY TABLE io_items_view_change$deleted AS SELECT * FROM io_items_view WITH NO DATA; END IF; INSERT INTO io_items_view_change$deleted SELECT OLD.*;
  RETURN COALESCE(NEW, OLD);
END;
$$ LANGUAGE plpgsql;

CREATE OR REPLACE TRIGGER io_items_view_change_rows INSTEAD OF UPDATE OR DELETE 
ON io_items_view 
FOR EACH ROW
EXECUTE PROCEDURE io_items_view_change_rows_function();

CREATE OR REPLACE TRIGGER io_items_view_change_statement BEFORE UPDATE OR DELETE 
ON io_items_view 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_items_view_change_rows_function();

CREATE OR REPLACE TRIGGER io_items_view_change AFTER UPDATE OR DELETE 
ON io_items_view 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_items_view_change_trigger_function();

 
