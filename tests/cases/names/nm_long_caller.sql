-- note: calls of two procedures whose names are alike in their first 63 bytes: each runs its own body.
-- needs: nm_long_first nm_long_second
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_long_t;
-- fixture: CREATE TABLE nm_long_t (who VARCHAR(10), v INT);
-- call: SET client_min_messages = warning;
-- call: CALL nm_long_caller();
-- call: SELECT who, v FROM nm_long_t ORDER BY who;
-- result: first|12
-- result: second|3
CREATE PROCEDURE nm_long_caller AS
BEGIN
  EXEC dbo.nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_first 1, 2
  EXEC [dbo].[nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_second]
END
GO
