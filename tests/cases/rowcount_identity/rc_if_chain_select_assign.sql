-- note: @@ROWCOUNT after an ELSE IF chain whose every branch, the last ELSE included, ends with a SELECT assignment counts the rows of the branch that ran, the first one's too.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS rcc_ranks; CREATE TABLE rcc_ranks (rank_id INT, min_posts INT, ladder INT); INSERT INTO rcc_ranks VALUES (1, 0, 1), (2, 10, 1), (3, 50, 1), (4, 0, 0), (5, 0, 2);
-- call: SELECT rc_if_chain_select_assign(12, 1), rc_if_chain_select_assign(60, 1), rc_if_chain_select_assign(0, 2), rc_if_chain_select_assign(0, 3);
-- result: 3|-2|5|4
CREATE FUNCTION rc_if_chain_select_assign (@posts INT, @ladder INT) RETURNS INT AS
BEGIN
  DECLARE @r INT, @n INT
  SET @r = -1
  SELECT @n = COUNT(*) FROM rcc_ranks
  IF @ladder = 1
    SELECT TOP 1 @r = rank_id FROM rcc_ranks WHERE ladder = 1 AND min_posts > @posts ORDER BY min_posts
  ELSE IF @ladder = 2
    SELECT TOP 1 @r = rank_id FROM rcc_ranks WHERE ladder = 2
  ELSE
    SELECT TOP 1 @r = rank_id FROM rcc_ranks WHERE ladder = 0
  IF @@ROWCOUNT = 1
    RETURN @r
  RETURN -2
END
