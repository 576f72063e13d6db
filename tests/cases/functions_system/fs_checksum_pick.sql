-- note: ABS(CHECKSUM(NEWID())) % n picks a number from 0 to n - 1 that varies from row to row
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_picks;
-- fixture: CREATE TABLE fs_picks (n INT);
-- call: CALL fs_checksum_pick(200);
-- call: SELECT min(n) >= 0, max(n) <= 9, count(DISTINCT n) > 5, count(*) FROM fs_picks;
-- result: t|t|t|200
CREATE PROCEDURE fs_checksum_pick @count INT AS
BEGIN
  DECLARE @i INT = 0
  DELETE FROM fs_picks
  WHILE @i < @count
  BEGIN
    INSERT INTO fs_picks (n) SELECT ABS(CHECKSUM(NEWID())) % 10
    SET @i = @i + 1
  END
END
