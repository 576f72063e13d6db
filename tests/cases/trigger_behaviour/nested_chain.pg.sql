CREATE OR REPLACE FUNCTION tb_nest_forth_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_outer_depth TEXT;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.tb_nest_forth', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;
  PERFORM set_config('pellador_trigger.dbo.tb_nest_forth', pg_trigger_depth()::TEXT, TRUE);
  IF (SELECT MAX(n) FROM tb_nest_b) < 3 THEN
    UPDATE tb_nest_b SET n = n + 1 WHERE n < (SELECT MAX(n) FROM tb_nest_a) + 5;
  END IF;
PERFORM set_config('pellador_trigger.dbo.tb_nest_forth', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tb_nest_forth AFTER UPDATE 
ON tb_nest_a 
FOR EACH STATEMENT
EXECUTE PROCEDURE tb_nest_forth_trigger_function();

