-- note: LEFT, RIGHT and SUBSTRING with a negative length stop with error 536 and SQL Server's message, which the CATCH part reads; PostgreSQL's left() of a path without '\' would give all but its last character and go on. A length that cannot be negative keeps LEFT; REPLICATE of a negative count is NULL.
-- call: CALL fs_negative_length('C:\dir', 1, NULL);
-- call: CALL fs_negative_length('file', 1, NULL);
-- call: CALL fs_negative_length('a.txt', 2, NULL);
-- call: CALL fs_negative_length('file', 2, NULL);
-- call: CALL fs_negative_length('file', 3, NULL);
-- call: CALL fs_negative_length('ab', 4, NULL);
-- result: C:
-- result: 536 Invalid length parameter passed to the LEFT or SUBSTRING function.
-- result: t
-- result: 536 Invalid length parameter passed to the RIGHT function.
-- result: 536 Invalid length parameter passed to the LEFT or SUBSTRING function.
-- result: nullab
CREATE PROCEDURE fs_negative_length @path VARCHAR(100), @kind INT, @out VARCHAR(200) OUTPUT AS
BEGIN
  BEGIN TRY
    IF @kind = 1 SET @out = LEFT(@path, CHARINDEX('\', @path) - 1)
    IF @kind = 2 SET @out = RIGHT(@path, CHARINDEX('.', @path) - 1)
    IF @kind = 3 SET @out = SUBSTRING(@path, 1, CHARINDEX('\', @path) - 1)
    IF @kind = 4 SET @out = ISNULL(REPLICATE('x', -1), 'null') + LEFT(@path, LEN(@path))
  END TRY
  BEGIN CATCH
    SET @out = CAST(ERROR_NUMBER() AS VARCHAR(10)) + ' ' + ERROR_MESSAGE()
  END CATCH
END
