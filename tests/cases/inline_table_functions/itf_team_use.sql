-- note: calls in FROM, without an alias and under CROSS APPLY get the function's column list
-- needs: itf_team
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS itf_scores; CREATE TABLE itf_scores (id INT, team VARCHAR(10), points NUMERIC(6,2)); INSERT INTO itf_scores VALUES (1, 'red', 1.5), (2, 'red', 2.25), (3, 'blue', 3.4);
-- call: BEGIN;
-- call: CALL itf_team_use('red', NULL, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: FETCH ALL FROM "<unnamed portal 3>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>|<unnamed portal 3>
-- result: 1|1|1.50
-- result: 2|2|2.25
-- result: 2
-- result: 1|2
-- result: 2|4
-- result: 3|6
CREATE PROCEDURE itf_team_use @team VARCHAR(10)
AS
BEGIN
  SELECT t.id, t.points, t.shown FROM dbo.itf_team(@team, 5) AS t ORDER BY t.id
  SELECT COUNT(*) FROM itf_team(@team, 0)
  SELECT s.id, r.points + r.bonus AS total
  FROM itf_scores s CROSS APPLY itf_team(s.team, s.id) r
  WHERE r.id = s.id
  ORDER BY s.id
END
GO
