CREATE OR REPLACE FUNCTION tg_before_procedure_trigger_function()
RETURNS TRIGGER
AS $$ BEGIN RETURN NULL; END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tg_before_procedure AFTER INSERT 
ON tg_then_items 
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_before_procedure_trigger_function();

 
CREATE OR REPLACE PROCEDURE tg_after_trigger() AS $$ BEGIN END;
$$ LANGUAGE plpgsql;
