CREATE OR REPLACE FUNCTION pp_items_view_insert_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO pp_items (id, name) SELECT id, name FROM inserted;
RETURN NEW;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER pp_items_view_insert INSTEAD OF INSERT 
ON pp_items_view 
FOR EACH ROW
EXECUTE PROCEDURE pp_items_view_insert_trigger_function();

