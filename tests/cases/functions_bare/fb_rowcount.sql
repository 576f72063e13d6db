-- note: @@ROWCOUNT read in IF conditions, SET and SELECT assignments
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fb_t, fb_log;
-- fixture: CREATE TABLE fb_t (id INT, v INT, hits INT DEFAULT 0);
-- fixture: CREATE TABLE fb_log (seq SERIAL, id INT, n INT, m INT);
-- call: CALL fb_upsert(1, 10); CALL fb_upsert(2, 20); CALL fb_upsert(1, 30);
-- call: SELECT string_agg(id || ':' || n || ':' || m, ',' ORDER BY seq) FROM fb_log;
-- call: SELECT string_agg(id || '=' || v, ',' ORDER BY id) FROM fb_t;
-- result: 1:1:1,2:1:2,1:0:2
-- result: 1=30,2=20
CREATE PROCEDURE fb_upsert @id INT, @v INT AS
BEGIN
  DECLARE @n INT, @m INT
  UPDATE fb_t SET v = @v WHERE id = @id
  IF @@ROWCOUNT = 0
  BEGIN
    INSERT INTO fb_t (id, v) VALUES (@id, @v)
    SET @n = @@ROWCOUNT
  END
  ELSE
    SET @n = 0
  UPDATE fb_t SET hits = hits + 1
  SELECT @m = @@ROWCOUNT
  INSERT INTO fb_log (id, n, m) VALUES (@id, @n, @m)
END
