CREATE OR REPLACE PROCEDURE q_bo_inside ( vLeft INT, vRight INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT "do".TermId, "do".TermRight
  FROM q_bo_terms "do"
  WHERE "do".TermLeft >= vLeft AND "do".TermRight <= vRight AND "do".TermId != 3 AND "do".TermId <> 4
  ORDER BY "do".TermId NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
