-- note: ASCII('') is NULL (not 0) and CHAR takes codes 0 to 255 only (CHAR(300) is NULL)
-- call: SELECT fs_code_edges('', 300), fs_code_edges('A', 65), fs_code_edges('é', 233);
-- result: 11|0|0
CREATE FUNCTION fs_code_edges (@s VARCHAR(5), @code INT) RETURNS INT AS
BEGIN
  RETURN CASE WHEN ASCII(@s) IS NULL THEN 1 ELSE 0 END + CASE WHEN CHAR(@code) IS NULL THEN 10 ELSE 0 END
END
GO
