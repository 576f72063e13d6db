CREATE OR REPLACE FUNCTION pp_items_view_insert_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO pp_items (id, name) SELECT id, name FROM (SELECT NEW.*) AS inserted;
RETURN CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE NEW END;
END;
$$ LANGUAGE PLPGSQL;

DO $instead_of$ BEGIN
CREATE OR REPLACE TRIGGER pp_items_view_insert INSTEAD OF INSERT 
ON pp_items_view 
FOR EACH ROW
EXECUTE PROCEDURE pp_items_view_insert_trigger_function();
EXCEPTION WHEN wrong_object_type THEN
CREATE OR REPLACE TRIGGER pp_items_view_insert BEFORE INSERT 
ON pp_items_view 
FOR EACH ROW
EXECUTE PROCEDURE pp_items_view_insert_trigger_function();
END $instead_of$;

