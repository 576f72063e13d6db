-- note: SET after an IF reads the count of the INSERT the IF ran
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fb_s, fb_slog;
-- fixture: CREATE TABLE fb_s (id INT, v INT);
-- fixture: CREATE TABLE fb_slog (n INT);
-- call: CALL fb_fill(7);
-- call: SELECT string_agg(n::text, ',') FROM fb_slog;
-- result: 2
CREATE PROCEDURE fb_fill @id INT AS
BEGIN
  DECLARE @n INT
  UPDATE fb_s SET v = v + 1 WHERE id = @id
  IF @@ROWCOUNT = 0
    INSERT INTO fb_s (id, v) SELECT @id, 0 UNION ALL SELECT @id, 1
  SET @n = @@ROWCOUNT
  INSERT INTO fb_slog (n) VALUES (@n)
END
