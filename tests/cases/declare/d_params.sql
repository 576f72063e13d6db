-- note: AS before a parameter's type and READONLY after a table type are removed; the WITH list goes.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TYPE IF EXISTS d_params_ids CASCADE;
-- fixture: CREATE TYPE d_params_ids AS (id INT);
-- call: SET client_min_messages = warning;
-- call: CALL d_params(NULL, 1, 'a');
-- result: ay
CREATE PROCEDURE d_params @ids d_params_ids READONLY, @a AS INT, @b AS VARCHAR(10) = 'x' OUTPUT
WITH EXECUTE AS OWNER, RECOMPILE
AS
BEGIN
  IF @a > 0
    SET @b = @b + 'y'
END
GO
