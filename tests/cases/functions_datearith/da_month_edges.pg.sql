CREATE OR REPLACE  FUNCTION da_month_edges (vd DATE) RETURNS VARCHAR(100) AS $$
BEGIN
  RETURN LEFT(TO_CHAR (((vd + INTERVAL '1 day' * (1 - EXTRACT(DAY FROM vd)::INT)) + INTERVAL '1 month'), 'YYYY-MM-DD HH24:MI:SS'), 10) || '|'
    || LEFT(TO_CHAR ((((vd + INTERVAL '1 day' * (1 - EXTRACT(DAY FROM vd)::INT)) + INTERVAL '1 month') + INTERVAL '-1 day'), 'YYYY-MM-DD HH24:MI:SS'), 10) || '|'
    || LEFT(TO_CHAR ((vd + INTERVAL '1 day'), 'YYYY-MM-DD HH24:MI:SS'), 10) || '|'
    || LEFT(TO_CHAR ((vd + INTERVAL '-1 day'), 'YYYY-MM-DD HH24:MI:SS'), 10) || '|'
    || LEFT(TO_CHAR (( /* unit */  CAST('2024-01-31' AS TIMESTAMP) + INTERVAL '1 day'), 'YYYY-MM-DD HH24:MI:SS'), 10) || '|'
    || LEFT(TO_CHAR (((vd + INTERVAL '0 month') + INTERVAL '3 month'), 'YYYY-MM-DD HH24:MI:SS'), 10);
END;
$$ LANGUAGE plpgsql;
