CREATE OR REPLACE FUNCTION tb_nest_back_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_outer_depth TEXT;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.tb_nest_back', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;
  PERFORM set_config('pellador_trigger.dbo.tb_nest_back', pg_trigger_depth()::TEXT, TRUE);
  IF (SELECT MAX(n) FROM tb_nest_a) < 3 THEN
    UPDATE tb_nest_a SET n = n + 1 WHERE n < (SELECT MAX(n) FROM tb_nest_b) + 5;
  END IF;
PERFORM set_config('pellador_trigger.dbo.tb_nest_back', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tb_nest_back AFTER UPDATE 
ON tb_nest_b 
FOR EACH STATEMENT
EXECUTE PROCEDURE tb_nest_back_trigger_function();

