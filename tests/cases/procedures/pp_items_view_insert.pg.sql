CREATE OR REPLACE FUNCTION pp_items_view_insert_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF to_regclass('pg_temp.pp_items_view_insert$inserted') IS NULL THEN CREATE TEMPORARY TABLE pp_items_view_insert$inserted AS SELECT * FROM pp_items_view WITH NO DATA; END IF;
  IF to_regclass('pg_temp.pp_items_view_insert$deleted') IS NULL THEN CREATE TEMPORARY TABLE pp_items_view_insert$deleted AS SELECT * FROM pp_items_view WITH NO DATA; END IF;
  INSERT INTO pp_items (id, name) SELECT id, name FROM pp_items_view_insert$inserted AS inserted;
DELETE FROM pp_items_view_insert$inserted; DELETE FROM pp_items_view_insert$deleted; RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION pp_items_view_insert_rows_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF current_setting('pellador_trigger.dbo.pp_items_view_insert', TRUE) = (pg_trigger_depth() - 1)::TEXT AND TG_WHEN = 'BEFORE' THEN RETURN NEW; END IF;
  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.pp_items_view', pg_trigger_depth()::TEXT || TG_OP, TRUE); RETURN NULL; END IF;
  IF to_regclass('pg_temp.pp_items_view_insert$inserted') IS NULL THEN CREATE TEMPORARY TABLE pp_items_view_insert$inserted AS SELECT * FROM pp_items_view WITH NO DATA; END IF; INSERT INTO pp_items_view_insert$inserted SELECT NEW.*;
  RETURN CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE NEW END;
END;
$$ LANGUAGE plpgsql;

DO $instead_of$ BEGIN
CREATE OR REPLACE TRIGGER pp_items_view_insert_rows INSTEAD OF INSERT 
ON pp_items_view 
FOR EACH ROW
EXECUTE PROCEDURE pp_items_view_insert_rows_function();
EXCEPTION WHEN wrong_object_type THEN
CREATE OR REPLACE TRIGGER pp_items_view_insert_rows BEFORE INSERT 
ON pp_items_view 
FOR EACH ROW
EXECUTE PROCEDURE pp_items_view_insert_rows_function();
END $instead_of$;

CREATE OR REPLACE TRIGGER pp_items_view_insert_statement BEFORE INSERT 
ON pp_items_view 
FOR EACH STATEMENT
EXECUTE PROCEDURE pp_items_view_insert_rows_function();

CREATE OR REPLACE TRIGGER pp_items_view_insert AFTER INSERT 
ON pp_items_view 
FOR EACH STATEMENT
EXECUTE PROCEDURE pp_items_view_insert_trigger_function();

