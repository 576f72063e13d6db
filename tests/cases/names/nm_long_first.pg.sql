CREATE OR REPLACE PROCEDURE nm_long_procedure_name_that_runs_on_past_the_sixty_thr_dcd071b5 ( vlong_parameter_name_that_runs_on_past_the_sixty_three_4b8cbe0e INT, vlong_parameter_name_that_runs_on_past_the_sixty_three_4a8cbc7b INT) AS $$
BEGIN
  INSERT INTO nm_long_t (who, v) VALUES ('first', vlong_parameter_name_that_runs_on_past_the_sixty_three_4b8cbe0e * 10 + vlong_parameter_name_that_runs_on_past_the_sixty_three_4a8cbc7b);
END;
$$ LANGUAGE plpgsql;
