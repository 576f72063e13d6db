CREATE OR REPLACE FUNCTION io_docs_soft_delete_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_outer_depth TEXT;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.io_docs_soft_delete', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN OLD; END IF;
  PERFORM set_config('pellador_trigger.dbo.io_docs_soft_delete', pg_trigger_depth()::TEXT, TRUE);
  UPDATE io_docs SET deleted = TRUE WHERE id IN (SELECT id FROM (SELECT OLD.*) AS deleted);
PERFORM set_config('pellador_trigger.dbo.io_docs_soft_delete', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER io_docs_soft_delete BEFORE DELETE 
ON io_docs 
FOR EACH ROW
EXECUTE PROCEDURE io_docs_soft_delete_trigger_function();

 
