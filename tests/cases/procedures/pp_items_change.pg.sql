CREATE OR REPLACE FUNCTION pp_items_change_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO pp_log (msg) VALUES ('changed');
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER pp_items_change AFTER INSERT OR UPDATE 
ON pp_items 
FOR EACH STATEMENT
EXECUTE PROCEDURE pp_items_change_trigger_function();

 
