-- note: CONVERT of a TIME with style 100 or 0 gives its hour and minute as SQL Server writes them (9:00AM, 12:30AM), of a variable and of a column; style 108 its seconds too
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fts_shift CASCADE;
-- call: INSERT INTO fts_shift VALUES (1, '00:30'), (2, '12:00'), (3, '23:59:59');
-- call: BEGIN;
-- call: CALL fts_times('09:00', NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: CALL fts_times('13:05:30', NULL);
-- call: COMMIT;
-- result: 9:00AM|9:00AM|09:00:00|<unnamed portal 1>
-- result: 1|12:30AM
-- result: 2|12:00PM
-- result: 3|11:59PM
-- result: 1:05PM|1:05PM|13:05:30|<unnamed portal 2>
CREATE TABLE fts_shift (id INT, starts TIME(0))
GO
CREATE PROCEDURE fts_times @t TIME, @text VARCHAR(60) OUTPUT AS
BEGIN
  SET @text = CONVERT(VARCHAR(10), @t, 100) + '|' + CONVERT(VARCHAR(10), @t, 0) + '|' + CONVERT(VARCHAR(8), @t, 108)
  SELECT id, CONVERT(VARCHAR(7), starts, 100) AS starts_at FROM fts_shift ORDER BY id
END
GO
