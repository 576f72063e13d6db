CREATE OR REPLACE FUNCTION io_items_view_change_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  UPDATE io_items AS t SET label = i.label || '!' FROM (SELECT NEW.* WHERE TG_OP <> 'DELETE') i WHERE i.id = t.id;
  DELETE FROM io_items
  WHERE id IN (SELECT d.id FROM (SELECT OLD.*) d WHERE NOT EXISTS (SELECT 1 FROM (SELECT NEW.* WHERE TG_OP <> 'DELETE') i WHERE i.id = d.id));
RETURN COALESCE(NEW, OLD);
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER io_items_view_change INSTEAD OF UPDATE OR DELETE 
ON io_items_view 
FOR EACH ROW
EXECUTE PROCEDURE io_items_view_change_trigger_function();

 
