-- note: @@ROWCOUNT after an IF without ELSE whose branch ends with a SELECT assignment counts that SELECT's rows when the branch runs: no rank above 60 posts gives -2, not the earlier COUNT's 1.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS rcn_ranks; CREATE TABLE rcn_ranks (rank_id INT, min_posts INT); INSERT INTO rcn_ranks VALUES (1, 0), (2, 10), (3, 50);
-- call: SELECT rc_if_noelse_select_assign(12), rc_if_noelse_select_assign(60);
-- result: 3|-2
CREATE FUNCTION rc_if_noelse_select_assign (@posts INT) RETURNS INT AS
BEGIN
  DECLARE @r INT, @n INT
  SET @r = -1
  SELECT @n = COUNT(*) FROM rcn_ranks
  IF @posts > 0
    SELECT TOP 1 @r = rank_id FROM rcn_ranks WHERE min_posts > @posts ORDER BY min_posts
  IF @@ROWCOUNT = 1
    RETURN @r
  RETURN -2
END
