CREATE OR REPLACE FUNCTION io_docs_soft_delete_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_outer_depth TEXT;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.io_docs_soft_delete', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;
  PERFORM pellador_check_nesting();
  PERFORM set_config('pellador_trigger.dbo.io_docs_soft_delete', pg_trigger_depth()::TEXT, TRUE);
  IF to_regclass('pg_temp.io_docs_soft_delete$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_docs_soft_delete$inserted AS SELECT * FROM io_docs WITH NO DATA; END IF;
  IF to_regclass('pg_temp.io_docs_soft_delete$deleted') IS NULL THEN CREATE TEMPORARY TABLE io_docs_soft_delete$deleted AS SELECT * FROM io_docs WITH NO DATA; END IF;
  UPDATE io_docs SET deleted = TRUE WHERE id IN (SELECT id FROM io_docs_soft_delete$deleted AS deleted);
DELETE FROM io_docs_soft_delete$inserted; DELETE FROM io_docs_soft_delete$deleted; PERFORM pellador_nested_rows_back('io_docs_soft_delete$inserted', 'io_docs_soft_delete$deleted', 'pellador_instead_of.dbo.io_docs', TG_OP); PERFORM set_config('pellador_trigger.dbo.io_docs_soft_delete', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION io_docs_soft_delete_rows_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF current_setting('pellador_trigger.dbo.io_docs_soft_delete', TRUE) = (pg_trigger_depth() - 1)::TEXT THEN RETURN OLD; END IF;
  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.io_docs', pg_trigger_depth()::TEXT || TG_OP, TRUE); PERFORM pellador_nested_rows_aside('io_docs_soft_delete$inserted', 'io_docs_soft_delete$deleted', 'pellador_trigger.dbo.io_docs_soft_delete'); RETURN NULL; END IF;
  IF to_regclass('pg_temp.io_docs_soft_delete$deleted') IS NULL THEN CREATE TEMPORARY TABLE io_docs_soft_delete$deleted AS SELECT * FROM io_docs WITH NO DATA; END IF; INSERT INTO io_docs_soft_delete$deleted SELECT OLD.*;
  RETURN NULL;
END;
$$ LANGUAGE plpgsql;

CREATE OR REPLACE TRIGGER io_docs_soft_delete_rows BEFORE DELETE 
ON io_docs 
FOR EACH ROW
EXECUTE PROCEDURE io_docs_soft_delete_rows_function();

CREATE OR REPLACE TRIGGER io_docs_soft_delete_statement BEFORE DELETE 
ON io_docs 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_docs_soft_delete_rows_function();

CREATE OR REPLACE TRIGGER io_docs_soft_delete AFTER DELETE 
ON io_docs 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_docs_soft_delete_trigger_function();

 
