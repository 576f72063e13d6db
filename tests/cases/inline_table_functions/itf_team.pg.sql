CREATE OR REPLACE  FUNCTION itf_team (vteam VARCHAR(10), vbonus INT)
RETURNS SETOF RECORD /* name the result columns and their types: RETURNS TABLE (...) */
AS $$
BEGIN
vteam := CAST(vteam AS VARCHAR(10));
RETURN QUERY
SELECT CAST(trunc_for_int(id) AS INT) AS id, vteam AS team, CAST(trunc_for_int(points) AS INT) AS points,
       CAST(points AS VARCHAR(10)) AS shown, vbonus bonus
FROM itf_scores
WHERE team = vteam;
END;
$$ LANGUAGE plpgsql;
 
