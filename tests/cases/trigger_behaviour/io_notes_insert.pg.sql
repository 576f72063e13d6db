CREATE OR REPLACE FUNCTION io_notes_insert_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_outer_depth TEXT;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.io_notes_insert', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;
  PERFORM pellador_check_nesting();
  PERFORM set_config('pellador_trigger.dbo.io_notes_insert', pg_trigger_depth()::TEXT, TRUE);
  IF to_regclass('pg_temp.io_notes_insert$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_notes_insert$inserted AS SELECT * FROM io_notes WITH NO DATA; END IF;
  IF to_regclass('pg_temp.io_notes_insert$deleted') IS NULL THEN CREATE TEMPORARY TABLE io_notes_insert$deleted AS SELECT * FROM io_notes WITH NO DATA; END IF;
  INSERT INTO io_notes (id, body) SELECT id, '[' || COALESCE(body, '') || ']' FROM io_notes_insert$inserted AS inserted;
DELETE FROM io_notes_insert$inserted; DELETE FROM io_notes_insert$deleted; PERFORM pellador_nested_rows_back('io_notes_insert$inserted', 'io_notes_insert$deleted', 'pellador_instead_of.dbo.io_notes', TG_OP); PERFORM set_config('pellador_trigger.dbo.io_notes_insert', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION io_notes_insert_rows_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF current_setting('pellador_trigger.dbo.io_notes_insert', TRUE) = (pg_trigger_depth() - 1)::TEXT AND TG_WHEN = 'BEFORE' THEN RETURN NEW; END IF;
  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.io_notes', pg_trigger_depth()::TEXT || TG_OP, TRUE); PERFORM pellador_nested_rows_aside('io_notes_insert$inserted', 'io_notes_insert$deleted', 'pellador_trigger.dbo.io_notes_insert'); RETURN NULL; END IF;
  IF to_regclass('pg_temp.io_notes_insert$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_notes_insert$inserted AS SELECT * FROM io_notes WITH NO DATA; END IF; INSERT INTO io_notes_insert$inserted SELECT NEW.*;
  RETURN CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE NEW END;
END;
$$ LANGUAGE plpgsql;

DO $instead_of$ BEGIN
CREATE OR REPLACE TRIGGER io_notes_insert_rows INSTEAD OF INSERT 
ON io_notes 
FOR EACH ROW
EXECUTE PROCEDURE io_notes_insert_rows_function();
EXCEPTION WHEN wrong_object_type THEN
CREATE OR REPLACE TRIGGER io_notes_insert_rows BEFORE INSERT 
ON io_notes 
FOR EACH ROW
EXECUTE PROCEDURE io_notes_insert_rows_function();
END $instead_of$;

CREATE OR REPLACE TRIGGER io_notes_insert_statement BEFORE INSERT 
ON io_notes 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_notes_insert_rows_function();

CREATE OR REPLACE TRIGGER io_notes_insert AFTER INSERT 
ON io_notes 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_notes_insert_trigger_function();

 
