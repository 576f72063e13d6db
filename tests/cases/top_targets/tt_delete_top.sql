-- note: DELETE TOP (n), with and without FROM, and the target named again before FROM.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_hist;
-- fixture: CREATE TABLE tt_hist (id INT, status INT);
-- fixture: INSERT INTO tt_hist SELECT g, g % 2 FROM generate_series(1, 20) g;
-- call: CALL tt_delete_top(3);
-- call: SELECT count(*) FILTER (WHERE status = 1), count(*) FILTER (WHERE status = 0), count(*) FILTER (WHERE id > 18) FROM tt_hist;
-- result: 6|7|0
CREATE PROCEDURE tt_delete_top @n INT AS
BEGIN
  -- Batches of @n old rows that succeeded.
  DELETE TOP (@n) FROM tt_hist WITH (READPAST) WHERE status = 1 -- done
    AND id < 19
  DELETE TOP (2) tt_hist WHERE status = 0 AND id < 19
  DELETE h FROM dbo.tt_hist AS h WITH (NOLOCK) WHERE h.id > 18
  DELETE tt_hist FROM tt_hist WHERE tt_hist.id = 0
END
