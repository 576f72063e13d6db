CREATE OR REPLACE FUNCTION tg_try_body_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
BEGIN
  INSERT INTO tg_tb_log (id, what) SELECT id, 'item' FROM inserted;
  INSERT INTO tg_tb_log (id, what) SELECT COUNT(*), 'rows' FROM inserted;
EXCEPTION WHEN OTHERS THEN
  INSERT INTO tg_tb_log (id, what) VALUES (-1, 'failed');
END;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tg_try_body AFTER INSERT 
ON tg_tb_items 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_try_body_trigger_function();

