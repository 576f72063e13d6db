-- note: BEGIN TRANSACTION only when @@TRANCOUNT = 0, with a flag; a duplicate name rolls back under the flag (an IF of one statement) and returns 2 from inside an IF, without GOTO: the work since BEGIN TRANSACTION (the counter's step and the 'try' row) is undone and the caller reads 2.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_uf_users, tr_uf_log, tr_uf_seq;
-- fixture: CREATE TABLE tr_uf_users (id INT, name VARCHAR(50));
-- fixture: CREATE TABLE tr_uf_log (id SERIAL, note VARCHAR(100));
-- fixture: CREATE TABLE tr_uf_seq (last_id INT);
-- fixture: INSERT INTO tr_uf_seq VALUES (0);
-- call: CALL tr_user_flag('bob');
-- call: CALL tr_user_flag('bob');
-- call: CALL tr_user_flag('ann');
-- call: SELECT string_agg(id || ':' || name, ',' ORDER BY id) FROM tr_uf_users;
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_uf_log;
-- call: SELECT last_id FROM tr_uf_seq;
-- result: 0
-- result: 2
-- result: 0
-- result: 1:bob,2:ann
-- result: try bob,try ann
-- result: 2
CREATE PROCEDURE dbo.tr_user_flag @UserName NVARCHAR(50) AS
BEGIN
  DECLARE @TranStarted BIT, @NewId INT
  IF (@@TRANCOUNT = 0)
  BEGIN
    BEGIN TRANSACTION
    SET @TranStarted = 1
  END
  ELSE
    SET @TranStarted = 0
  INSERT INTO dbo.tr_uf_log (note) VALUES ('try ' + @UserName)
  UPDATE dbo.tr_uf_seq SET @NewId = last_id = last_id + 1
  IF (EXISTS (SELECT 1 FROM dbo.tr_uf_users WHERE name = @UserName))
  BEGIN
    IF (@TranStarted = 1)
      ROLLBACK TRANSACTION
    RETURN (2)
  END
  INSERT INTO dbo.tr_uf_users (id, name) VALUES (@NewId, @UserName)
  IF (@TranStarted = 1)
  BEGIN
    SET @TranStarted = 0
    COMMIT TRANSACTION
  END
  RETURN 0
END
