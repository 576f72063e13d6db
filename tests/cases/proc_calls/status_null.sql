-- note: RETURN of a NULL status gives 0, as T-SQL does (with a warning)
-- call: CALL pc_status_null(NULL);
-- call: CALL pc_status_null(7);
-- result: 0
-- result: 7
CREATE PROCEDURE pc_status_null @code INT AS
BEGIN
  DECLARE @status INT
  IF @code > 0 SET @status = @code
  RETURN @status
END
