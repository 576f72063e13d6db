-- note: a trigger's blocks that stand alone end with END;, the last one too
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS se_bat_t, se_bat_log;
-- fixture: CREATE TABLE se_bat_t (id INT);
-- fixture: CREATE TABLE se_bat_log (n INT);
-- call: INSERT INTO se_bat_t VALUES (1), (2), (3);
-- call: SELECT string_agg(n::TEXT, ',' ORDER BY n) FROM se_bat_log;
-- result: 3,30
CREATE TRIGGER se_block_alone_trigger ON se_bat_t AFTER INSERT AS
BEGIN
  DECLARE @c INT
  BEGIN SELECT @c = COUNT(*) FROM inserted END INSERT INTO se_bat_log VALUES (@c)
  BEGIN
    BEGIN INSERT INTO se_bat_log VALUES (@c * 10) END
  END
END
