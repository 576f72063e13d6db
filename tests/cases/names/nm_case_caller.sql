-- note: calls of a function of the script in other letter cases, beyond ASCII too, which T-SQL finds.
-- needs: nm_case_callee
-- call: SELECT nm_case_caller(2);
-- result: 10
CREATE FUNCTION dbo.NM_CASE_CALLER (@a INT) RETURNS INT AS
BEGIN
  RETURN dbo.[NM GRÖßE](@a) + [DBO].[nm größe](@a - 1) + 1
END
GO
