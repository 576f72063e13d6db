CREATE OR REPLACE FUNCTION tg_select_rows_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  /* result set of a trigger: SELECT 'trigger invoked'; */
  INSERT INTO tg_sel_log (n) SELECT COUNT(*) FROM inserted;
  IF EXISTS (SELECT 1 FROM inserted WHERE id > 1) THEN
    /* result set of a trigger: SELECT id, 'added' AS what FROM inserted ORDER BY id NULLS FIRST; */
  END IF;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tg_select_rows AFTER INSERT 
ON tg_sel_items 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_select_rows_trigger_function();

