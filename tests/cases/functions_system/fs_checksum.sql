-- note: CHECKSUM and BINARY_CHECKSUM run on the support file: equal arguments give equal sums, CHECKSUM ignores letter case as under a case-insensitive collation and BINARY_CHECKSUM does not, a NULL argument gives a sum (one digit each); ABS(CHECKSUM(NEWID())) % 10 picks numbers from 0 to 9 that vary
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_picks;
-- fixture: CREATE TABLE fs_picks (n INT);
-- call: CALL fs_checksum('Abc', 5, NULL);
-- result: 1010
-- call: SELECT min(n) >= 0, max(n) <= 9, count(DISTINCT n) > 5, count(*) FROM fs_picks;
-- result: t|t|t|200
CREATE PROCEDURE fs_checksum @s VARCHAR(20), @n INT, @flags INT OUTPUT AS
BEGIN
  DECLARE @i INT = 0
  SET @flags = CASE WHEN CHECKSUM(@s, @n) = CHECKSUM(UPPER(@s), @n) THEN 1000 ELSE 0 END
    + CASE WHEN BINARY_CHECKSUM(@s, @n) = BINARY_CHECKSUM(UPPER(@s), @n) THEN 100 ELSE 0 END
    + CASE WHEN CHECKSUM(@s, NULL, GETDATE()) IS NOT NULL THEN 10 ELSE 0 END
    + CASE WHEN CHECKSUM(@s, @n) = CHECKSUM(@s, @n + 1) THEN 1 ELSE 0 END
  DELETE FROM fs_picks
  WHILE @i < 200
  BEGIN
    INSERT INTO fs_picks (n) SELECT ABS(CHECKSUM(NEWID())) % 10
    SET @i = @i + 1
  END
END
