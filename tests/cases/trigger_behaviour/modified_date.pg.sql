CREATE OR REPLACE FUNCTION tb_docs_modified_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_outer_depth TEXT;
DECLARE clock_now TIMESTAMPTZ;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.tb_docs_modified', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;
  PERFORM set_config('pellador_trigger.dbo.tb_docs_modified', pg_trigger_depth()::TEXT, TRUE);
  clock_now := clock_timestamp();
  UPDATE tb_docs AS d SET modified = clock_now, edits = d.edits + 1
  FROM inserted i WHERE i.id = d.id;
PERFORM set_config('pellador_trigger.dbo.tb_docs_modified', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tb_docs_modified AFTER UPDATE 
ON tb_docs 
REFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE tb_docs_modified_trigger_function();

