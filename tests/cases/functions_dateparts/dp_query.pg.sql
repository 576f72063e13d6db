CREATE OR REPLACE  FUNCTION dp_query (vwd INT) RETURNS VARCHAR(200) AS $$
  DECLARE v_n INT; v_weeks INT; v_first VARCHAR(40);
BEGIN
  SELECT COUNT(*), SUM(((DATE_PART('doy', d) + DATE_PART('dow', DATE_TRUNC('year', d)) - 1)::INT / 7 + 1)) INTO v_n, v_weeks FROM dp_days WHERE (DATE_PART('dow', d) + 1)::INT = vwd;
  SELECT CAST(TO_CHAR(MIN(d), 'FMDay') || ' ' || TO_CHAR(MIN(d), 'FMMonth') || ' ' || CAST(DATE_PART('day', MIN(d)) AS VARCHAR) AS VARCHAR(40)) INTO v_first
  FROM dp_days WHERE (DATE_PART('dow', d) + 1)::INT = vwd;
  RETURN CAST(pellador_fit_text(v_n, 3, 'varchar') AS VARCHAR(3)) || '|' || CAST(pellador_fit_text(v_weeks, 5, 'varchar') AS VARCHAR(5)) || '|' || v_first;
END;
$$ LANGUAGE plpgsql;
 
