CREATE OR REPLACE PROCEDURE nm_long_caller() AS $$
BEGIN
  CALL nm_long_procedure_name_that_runs_on_past_the_sixty_thr_dcd071b5(1, 2);
  CALL nm_long_procedure_name_that_runs_on_past_the_sixty_thr_c9ae6aa9();
END;
$$ LANGUAGE plpgsql;
