-- note: in a body without BEGIN ... END of its own, blocks alone end with END; before the next statement and as the last one
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS se_ba_t;
-- fixture: CREATE TABLE se_ba_t (a INT);
-- call: INSERT INTO se_ba_t VALUES (1), (2);
-- call: CALL se_block_alone_proc(3);
-- call: SELECT string_agg(a::TEXT, ',' ORDER BY a) FROM se_ba_t;
-- result: 4,5,6
CREATE PROCEDURE se_block_alone_proc @k INT AS
  DECLARE @n INT
  BEGIN SET @n = @k END UPDATE se_ba_t SET a = a + @n
  BEGIN
    INSERT INTO se_ba_t VALUES (@n * 2)
  END
