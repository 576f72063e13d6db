CREATE OR REPLACE FUNCTION tg_nested_tran_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  /* BEGIN TRAN */
  INSERT INTO tg_nt_log (id, note) SELECT id, 'added' FROM inserted;
  /* SAVE TRAN before_stock */
  UPDATE tg_nt_stock SET qty = qty - (SELECT COUNT(*) FROM inserted);
  /* COMMIT TRAN */
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tg_nested_tran AFTER INSERT 
ON tg_nt_items 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_nested_tran_trigger_function();

