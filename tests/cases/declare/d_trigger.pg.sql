CREATE OR REPLACE FUNCTION d_trigger_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_n INT;
BEGIN
  v_n := 3;
  INSERT INTO d_trg_log (n) VALUES (v_n);
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE TRIGGER d_trigger AFTER INSERT 
ON d_trg_tab 
FOR EACH STATEMENT
EXECUTE PROCEDURE d_trigger_trigger_function();

 
