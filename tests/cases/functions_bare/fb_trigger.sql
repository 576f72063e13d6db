-- note: a trigger reads the row count of its own UPDATE
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fb_g, fb_gc;
-- fixture: CREATE TABLE fb_g (id INT);
-- fixture: CREATE TABLE fb_gc (n INT);
-- call: INSERT INTO fb_g VALUES (1); INSERT INTO fb_g VALUES (2);
-- call: SELECT string_agg(n::text, ',') FROM fb_gc;
-- result: 2
CREATE TRIGGER fb_count ON fb_g AFTER INSERT AS
BEGIN
  UPDATE fb_gc SET n = n + 1
  IF @@ROWCOUNT = 0
    INSERT INTO fb_gc (n) VALUES (1)
END
