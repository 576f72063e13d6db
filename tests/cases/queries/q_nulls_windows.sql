-- note: window functions ordered by a column with NULLs number, rank, look back and sum as SQL Server does: NULL first going up, last going down
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS q_nw_scores; CREATE TABLE q_nw_scores (id INT PRIMARY KEY, score INT, pts INT);
-- fixture: INSERT INTO q_nw_scores VALUES (1, 10, 1), (2, NULL, 2), (3, 5, 4), (4, NULL, 8);
-- call: BEGIN;
-- call: CALL q_nulls_windows(NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 1|4|1|4|3|1|15
-- result: 2|1|3|1||1|2
-- result: 3|3|2|3|4|1|14
-- result: 4|2|4|1|2|1|10
CREATE PROCEDURE q_nulls_windows AS
BEGIN
  SET NOCOUNT ON
  SELECT id,
    ROW_NUMBER() OVER (ORDER BY score, id) AS rn_up,
    ROW_NUMBER() OVER (ORDER BY score DESC, id) AS rn_down,
    RANK() OVER (ORDER BY score) AS rk,
    LAG(id) OVER (ORDER BY score, id) AS prev_id,
    FIRST_VALUE(id) OVER (ORDER BY score DESC, id) AS first_down,
    SUM(pts) OVER (ORDER BY score, id ROWS UNBOUNDED PRECEDING) AS running
  FROM q_nw_scores
  ORDER BY id
END
