-- note: @@ROWCOUNT after an IF whose branches end with a SELECT assignment counts that SELECT's rows, not an earlier statement's: no next rank leaves the rank as it is.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS rcs_ranks; CREATE TABLE rcs_ranks (rank_id INT, min_posts INT, ladder INT); INSERT INTO rcs_ranks VALUES (1, 0, 1), (2, 10, 1), (3, 50, 1), (4, 0, 0);
-- call: SELECT rc_if_select_assign(12, 1), rc_if_select_assign(60, 1), rc_if_select_assign(5, 0);
-- result: 3|-2|4
CREATE FUNCTION rc_if_select_assign (@posts INT, @ladder INT) RETURNS INT AS
BEGIN
  DECLARE @r INT, @n INT
  SET @r = -1
  SELECT @n = COUNT(*) FROM rcs_ranks
  IF @ladder = 1
    SELECT TOP 1 @r = rank_id FROM rcs_ranks WHERE ladder = 1 AND min_posts > @posts ORDER BY min_posts
  ELSE
    SELECT TOP 1 @r = rank_id FROM rcs_ranks WHERE ladder = 0
  IF @@ROWCOUNT = 1
    RETURN @r
  RETURN -2
END
