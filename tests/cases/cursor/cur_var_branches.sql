-- note: A cursor variable given its query in the branches of an IF: the branch that ran chooses the query the OPEN opens, so one forum is pruned, not all.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS cvb_topics; CREATE TABLE cvb_topics (id INT, forum_id INT);
-- call: DELETE FROM cvb_topics; INSERT INTO cvb_topics VALUES (1, 1), (2, 1), (3, 2), (4, 3);
-- call: CALL cvb_prune(1); SELECT string_agg(id::text, ',' ORDER BY id) FROM cvb_topics;
-- call: CALL cvb_prune(NULL); SELECT count(*) FROM cvb_topics;
-- result: 3,4
-- result: 0
CREATE PROCEDURE cvb_prune @ForumID INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @id INT
  DECLARE @c CURSOR
  IF @ForumID IS NOT NULL
    SET @c = CURSOR FOR SELECT id FROM cvb_topics WHERE forum_id = @ForumID
  ELSE
    SET @c = CURSOR FOR SELECT id FROM cvb_topics
  OPEN @c
  FETCH NEXT FROM @c INTO @id
  WHILE @@FETCH_STATUS = 0
  BEGIN
    DELETE FROM cvb_topics WHERE id = @id
    FETCH NEXT FROM @c INTO @id
  END
  CLOSE @c
  DEALLOCATE @c
END
