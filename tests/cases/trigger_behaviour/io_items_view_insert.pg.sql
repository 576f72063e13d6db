CREATE OR REPLACE FUNCTION io_items_view_insert_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO io_items (id, label)
  SELECT i.id, UPPER(LTRIM(RTRIM(i.label))) FROM (SELECT NEW.*) i;
RETURN NEW;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER io_items_view_insert INSTEAD OF INSERT 
ON io_items_view 
FOR EACH ROW
EXECUTE PROCEDURE io_items_view_insert_trigger_function();

 
