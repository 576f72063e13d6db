CREATE OR REPLACE FUNCTION sqg_years_guard_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_y INT;
BEGIN
  v_y := (SELECT year FROM inserted);
  INSERT INTO sqg_log (year) VALUES (v_y);
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER sqg_years_guard AFTER INSERT 
ON sqg_years 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE sqg_years_guard_trigger_function();

