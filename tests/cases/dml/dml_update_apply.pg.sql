CREATE TABLE dml_ua_forum (ForumID INT PRIMARY KEY, NumPosts INT, NumTopics INT, LastPostID INT);
CREATE TABLE dml_ua_post (PostID INT PRIMARY KEY, ForumID INT, TopicID INT, IsApproved BOOLEAN);
CREATE OR REPLACE PROCEDURE dml_update_apply ( vForumID INT) AS $$
BEGIN
  UPDATE dml_ua_forum AS target_row SET NumPosts = COALESCE(t.NumPosts, 0), NumTopics = COALESCE(t.NumTopics, 0)
  FROM dml_ua_forum AS f
  CROSS JOIN LATERAL (SELECT SUM(CASE WHEN p.IsApproved = 1 THEN 1 ELSE 0 END) AS NumPosts,
                      COUNT(DISTINCT CASE WHEN p.IsApproved = 1 THEN p.TopicID END) AS NumTopics
               FROM dml_ua_post p WHERE p.ForumID = f.ForumID) AS t
  WHERE f.ForumID = vForumID AND target_row.ctid = f.ctid;
  UPDATE dml_ua_forum AS target_row SET LastPostID = l.PostID
  FROM dml_ua_forum f
  LEFT JOIN LATERAL (SELECT p.PostID FROM dml_ua_post p WHERE p.ForumID = f.ForumID AND p.IsApproved = TRUE ORDER BY p.PostID DESC NULLS LAST LIMIT 1) l ON TRUE
  WHERE f.ForumID = vForumID AND target_row.ctid = f.ctid;
END;
$$ LANGUAGE plpgsql;
