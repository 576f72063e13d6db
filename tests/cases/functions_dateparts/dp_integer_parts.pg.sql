CREATE OR REPLACE  FUNCTION dp_integer_parts (vd TIMESTAMP(3)) RETURNS VARCHAR(100) AS $$
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  RETURN CAST((EXTRACT(MONTH FROM vd)::INT + 2) / 3 AS VARCHAR(10)) || '|' || CAST(EXTRACT(DAY FROM vd)::INT / 7 AS VARCHAR(10)) || '|'
    || CAST(EXTRACT(YEAR FROM vd)::INT / 100 AS VARCHAR(10)) || '|' || CAST((DATE_PART('month', vd)::INT + 2) / 3 AS VARCHAR(10)) || '|'
    || CAST(DATE_PART('hour', vd)::INT / 3 AS VARCHAR(10)) || '|' || CAST(TRUNC(DATE_PART('second', vd))::INT / 2 AS VARCHAR(10)) || '|'
    || CAST((DATE_PART('dow', vd) + 1)::INT / 2 AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
