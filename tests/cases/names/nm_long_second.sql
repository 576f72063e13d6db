-- note: a procedure whose name is alike another's in its first 63 bytes, with two temporary tables alike so.
CREATE PROCEDURE dbo.nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_second AS
BEGIN
  CREATE TABLE #long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_a (v INT)
  CREATE TABLE #long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_b (v INT)
  INSERT INTO #long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_a (v) VALUES (1)
  INSERT INTO #long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_b (v) VALUES (2)
  INSERT INTO #long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_b (v) SELECT v FROM #long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_a
  INSERT INTO nm_long_t (who, v) SELECT 'second', SUM(v) FROM #long_temporary_table_name_that_runs_on_past_the_sixty_three_bytes_b
END
GO
