CREATE OR REPLACE FUNCTION io_items_view_insert_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF to_regclass('pg_temp.io_items_view_insert$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_items_view_insert$inserted AS SELECT * FROM io_items_view WITH NO DATA; END IF;
  IF to_regclass('pg_temp.io_items_view_insert$deleted') IS NULL THEN CREATE TEMPORARY TABLE io_items_view_insert$deleted AS SELECT * FROM io_items_view WITH NO DATA; END IF;
  INSERT INTO io_items (id, label)
  SELECT i.id, UPPER(LTRIM(RTRIM(i.label))) FROM io_items_view_insert$inserted i;
DELETE FROM io_items_view_insert$inserted; DELETE FROM io_items_view_insert$deleted; RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION io_items_view_insert_rows_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.io_items_view', pg_trigger_depth()::TEXT || TG_OP, TRUE); RETURN NULL; END IF;
  IF to_regclass('pg_temp.io_items_view_insert$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_items_view_insert$inserted AS SELECT * FROM io_items_view WITH NO DATA; END IF; INSERT INTO io_items_view_insert$inserted SELECT NEW.*;
  RETURN NEW;
END;
$$ LANGUAGE plpgsql;

CREATE OR REPLACE TRIGGER io_items_view_insert_rows INSTEAD OF INSERT 
ON io_items_view 
FOR EACH ROW
EXECUTE PROCEDURE io_items_view_insert_rows_function();

CREATE OR REPLACE TRIGGER io_items_view_insert_statement BEFORE INSERT 
ON io_items_view 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_items_view_insert_rows_function();

CREATE OR REPLACE TRIGGER io_items_view_insert AFTER INSERT 
ON io_items_view 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_items_view_insert_trigger_function();

 
