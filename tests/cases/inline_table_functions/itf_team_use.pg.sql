CREATE OR REPLACE PROCEDURE itf_team_use ( vteam VARCHAR(10), INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL)
AS $$
BEGIN
  vteam := CAST(vteam AS VARCHAR(10));
  OPEN cur FOR SELECT t.id, t.points, t.shown FROM itf_team(vteam, 5) AS t(id INT, team VARCHAR, points INT, shown VARCHAR(10), bonus INT) ORDER BY t.id NULLS FIRST;
  OPEN cur2 FOR SELECT COUNT(*) FROM itf_team(vteam, 0) AS (id INT, team VARCHAR, points INT, shown VARCHAR(10), bonus INT);
  OPEN cur3 FOR SELECT s.id, r.points + r.bonus AS total
  FROM itf_scores s CROSS JOIN LATERAL itf_team(s.team, s.id) r(id INT, team VARCHAR, points INT, shown VARCHAR(10), bonus INT)
  WHERE r.id = s.id
  ORDER BY s.id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
