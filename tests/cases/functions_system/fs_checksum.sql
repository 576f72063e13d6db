-- note: CHECKSUM and BINARY_CHECKSUM run on the support file: equal arguments give equal sums, CHECKSUM ignores letter case as under a case-insensitive collation and BINARY_CHECKSUM does not, a NULL argument gives a sum; one digit for each
-- call: SELECT fs_checksum('Abc', 5);
-- result: 1010
CREATE FUNCTION fs_checksum (@s VARCHAR(20), @n INT) RETURNS INT AS
BEGIN
  RETURN CASE WHEN CHECKSUM(@s, @n) = CHECKSUM(UPPER(@s), @n) THEN 1000 ELSE 0 END
    + CASE WHEN BINARY_CHECKSUM(@s, @n) = BINARY_CHECKSUM(UPPER(@s), @n) THEN 100 ELSE 0 END
    + CASE WHEN CHECKSUM(@s, NULL, GETDATE()) IS NOT NULL THEN 10 ELSE 0 END
    + CASE WHEN CHECKSUM(@s, @n) = CHECKSUM(@s, @n + 1) THEN 1 ELSE 0 END
END
