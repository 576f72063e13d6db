-- note: the query shows its columns' types (CAST, CONVERT, parameters): the calls can name them
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS itf_scores; CREATE TABLE itf_scores (id INT, team VARCHAR(10), points NUMERIC(6,2)); INSERT INTO itf_scores VALUES (1, 'red', 1.5), (2, 'red', 2.25), (3, 'blue', 3.4);
-- call: SELECT * FROM itf_team('red', 7) AS t(id int, team varchar, points int, shown varchar(10), bonus int) ORDER BY id;
-- result: 1|red|1|1.50|7
-- result: 2|red|2|2.25|7
CREATE FUNCTION dbo.itf_team (@team VARCHAR(10), @bonus INT)
RETURNS TABLE
AS
RETURN
SELECT CAST(id AS INT) AS id, @team AS team, CAST(points AS INT) AS points,
       CONVERT(VARCHAR(10), points) AS shown, @bonus bonus
FROM itf_scores
WHERE team = @team
GO
