-- note: variables named as the converter's own (@sqlrowcount, @error_detail) keep their values apart from @@ROWCOUNT and the caught error's number
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_own_items;
-- fixture: CREATE TABLE nm_own_items (id INT PRIMARY KEY, qty INT);
-- fixture: INSERT INTO nm_own_items VALUES (1, 1), (2, 2), (3, 3);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL nm_own_names(2, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 12|first: 8134
CREATE PROCEDURE nm_own_names @min INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @sqlrowcount INT = 10, @error_detail NVARCHAR(100) = N'first'
  UPDATE nm_own_items SET qty = qty + 1 WHERE id >= @min
  SET @sqlrowcount = @sqlrowcount + @@ROWCOUNT
  BEGIN TRY
    SET @min = 1 / (@min - @min)
  END TRY
  BEGIN CATCH
    SET @error_detail = @error_detail + N': ' + CAST(ERROR_NUMBER() AS NVARCHAR(10))
  END CATCH
  SELECT @sqlrowcount, @error_detail
END
