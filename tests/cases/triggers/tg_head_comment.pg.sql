CREATE OR REPLACE FUNCTION tg_head_comment_trigger_function()
RETURNS TRIGGER
AS $$ BEGIN RETURN NULL; END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tg_head_comment
AFTER INSERT 
ON tg_head_comment_items 
 -- note
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_head_comment_trigger_function();
