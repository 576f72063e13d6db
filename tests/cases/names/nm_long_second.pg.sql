CREATE OR REPLACE PROCEDURE nm_long_procedure_name_that_runs_on_past_the_sixty_thr_c9ae6aa9() AS $$
BEGIN
  DROP TABLE IF EXISTS "#long_temporary_table_name_that_runs_on_past_the_sixty_6dcc4622";
  CREATE TEMPORARY TABLE "#long_temporary_table_name_that_runs_on_past_the_sixty_6dcc4622" (v INT);
  DROP TABLE IF EXISTS "#long_temporary_table_name_that_runs_on_past_the_sixty_6ccc448f";
  CREATE TEMPORARY TABLE "#long_temporary_table_name_that_runs_on_past_the_sixty_6ccc448f" (v INT);
  INSERT INTO "#long_temporary_table_name_that_runs_on_past_the_sixty_6dcc4622" (v) VALUES (1);
  INSERT INTO "#long_temporary_table_name_that_runs_on_past_the_sixty_6ccc448f" (v) VALUES (2);
  INSERT INTO "#long_temporary_table_name_that_runs_on_past_the_sixty_6ccc448f" (v) SELECT v FROM "#long_temporary_table_name_that_runs_on_past_the_sixty_6dcc4622";
  INSERT INTO nm_long_t (who, v) SELECT 'second', SUM(v) FROM "#long_temporary_table_name_that_runs_on_past_the_sixty_6ccc448f";
  DROP TABLE IF EXISTS "#long_temporary_table_name_that_runs_on_past_the_sixty_6dcc4622";
  DROP TABLE IF EXISTS "#long_temporary_table_name_that_runs_on_past_the_sixty_6ccc448f";
END;
$$ LANGUAGE plpgsql;
