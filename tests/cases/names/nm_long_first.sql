-- note: a procedure whose name is alike another's in its first 63 bytes, with two parameters alike so.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_long_t;
-- fixture: CREATE TABLE nm_long_t (who VARCHAR(10), v INT);
CREATE PROCEDURE dbo.nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_first @long_parameter_name_that_runs_on_past_the_sixty_three_bytes_of_pg_a INT, @long_parameter_name_that_runs_on_past_the_sixty_three_bytes_of_pg_b INT AS
BEGIN
  INSERT INTO nm_long_t (who, v) VALUES ('first', @long_parameter_name_that_runs_on_past_the_sixty_three_bytes_of_pg_a * 10 + @long_parameter_name_that_runs_on_past_the_sixty_three_bytes_of_pg_b)
END
GO
