CREATE OR REPLACE FUNCTION io_notes_insert_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_outer_depth TEXT;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.io_notes_insert', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT AND TG_WHEN = 'BEFORE' THEN RETURN NEW; END IF;
  PERFORM set_config('pellador_trigger.dbo.io_notes_insert', pg_trigger_depth()::TEXT, TRUE);
  INSERT INTO io_notes (id, body) SELECT id, '[' || COALESCE(body, '') || ']' FROM (SELECT NEW.*) AS inserted;
PERFORM set_config('pellador_trigger.dbo.io_notes_insert', v_outer_depth, TRUE); RETURN CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE NEW END;
END;
$$ LANGUAGE PLPGSQL;

DO $instead_of$ BEGIN
CREATE OR REPLACE TRIGGER io_notes_insert INSTEAD OF INSERT 
ON io_notes 
FOR EACH ROW
EXECUTE PROCEDURE io_notes_insert_trigger_function();
EXCEPTION WHEN wrong_object_type THEN
CREATE OR REPLACE TRIGGER io_notes_insert BEFORE INSERT 
ON io_notes 
FOR EACH ROW
EXECUTE PROCEDURE io_notes_insert_trigger_function();
END $instead_of$;

 
