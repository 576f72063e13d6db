CREATE TABLE ssa_rank (id INT, weight DECIMAL(5, 2));
CREATE OR REPLACE  FUNCTION ssa_next () RETURNS VARCHAR(20) AS $$
  DECLARE v_v INT; v_w INT;
BEGIN
  v_v := (SELECT MAX(id) + 1 AS Expr1 FROM ssa_rank);
  v_w := (SELECT trunc_for_int(MAX(weight)) AS Expr1 FROM ssa_rank);
  RETURN CAST(CAST(pellador_fit_text(v_v, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_w, 10, 'varchar') AS VARCHAR(10)) AS VARCHAR(20));
END;
$$ LANGUAGE plpgsql;
 
