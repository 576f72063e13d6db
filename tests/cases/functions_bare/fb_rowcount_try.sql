-- note: @@ROWCOUNT in an IF inside a TRY block reads the count of the UPDATE before the block
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fb_k;
-- fixture: CREATE TABLE fb_k (id INT, v INT);
-- call: CALL fb_touch(5, NULL);
-- call: INSERT INTO fb_k VALUES (5, 0);
-- call: CALL fb_touch(5, NULL);
-- result: -1
-- result: 1
CREATE PROCEDURE fb_touch @id INT, @r INT OUTPUT AS
BEGIN
  UPDATE fb_k SET v = v + 1 WHERE id = @id
  BEGIN TRY
    IF @@ROWCOUNT = 0
      SET @r = -1
    ELSE
      SET @r = 1
  END TRY
  BEGIN CATCH
    SET @r = -2
  END CATCH
END
