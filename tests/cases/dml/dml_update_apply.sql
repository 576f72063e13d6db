-- note: UPDATE f ... FROM Forum AS f CROSS APPLY (SELECT SUM(...) ... WHERE p.ForumID = f.ForumID) AS t: each forum's counters from its approved posts (a forum without posts gets 0 from ISNULL), the forums outside WHERE keep theirs; OUTER APPLY (SELECT TOP 1 ...) sets the last post, NULL where there is none.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_ua_forum, dml_ua_post;
-- call: INSERT INTO dml_ua_forum VALUES (1, 9, 9, 9), (2, 9, 9, 9), (3, 9, 9, 9);
-- call: INSERT INTO dml_ua_post VALUES (1, 1, 10, TRUE), (2, 1, 10, TRUE), (3, 1, 11, FALSE), (4, 1, 12, TRUE), (5, 3, 30, TRUE);
-- call: CALL dml_update_apply(1);
-- call: CALL dml_update_apply(2);
-- call: SELECT string_agg(forumid || ':' || numposts || ':' || numtopics || ':' || coalesce(lastpostid::text, 'null'), ',' ORDER BY forumid) FROM dml_ua_forum;
-- result: 1:3:2:4,2:0:0:null,3:9:9:9
CREATE TABLE dbo.dml_ua_forum (ForumID INT PRIMARY KEY, NumPosts INT, NumTopics INT, LastPostID INT)
GO
CREATE TABLE dbo.dml_ua_post (PostID INT PRIMARY KEY, ForumID INT, TopicID INT, IsApproved BIT)
GO
CREATE PROCEDURE dml_update_apply @ForumID INT AS
BEGIN
  UPDATE f SET NumPosts = ISNULL(t.NumPosts, 0), NumTopics = ISNULL(t.NumTopics, 0)
  FROM dbo.dml_ua_forum AS f
  CROSS APPLY (SELECT SUM(CASE WHEN p.IsApproved = 1 THEN 1 ELSE 0 END) AS NumPosts,
                      COUNT(DISTINCT CASE WHEN p.IsApproved = 1 THEN p.TopicID END) AS NumTopics
               FROM dbo.dml_ua_post p WHERE p.ForumID = f.ForumID) AS t
  WHERE f.ForumID = @ForumID
  UPDATE f SET LastPostID = l.PostID
  FROM dbo.dml_ua_forum f
  OUTER APPLY (SELECT TOP 1 p.PostID FROM dbo.dml_ua_post p WHERE p.ForumID = f.ForumID AND p.IsApproved = 1 ORDER BY p.PostID DESC) l
  WHERE f.ForumID = @ForumID
END
