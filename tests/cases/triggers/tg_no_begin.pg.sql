CREATE OR REPLACE FUNCTION tg_no_begin_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
 
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE TRIGGER tg_no_begin AFTER INSERT 
ON tg_no_begin_items 
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_no_begin_trigger_function();

