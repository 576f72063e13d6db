CREATE OR REPLACE  FUNCTION da_dateadd_fraction (vt TIMESTAMP(3), vh DOUBLE PRECISION) RETURNS VARCHAR(100) AS $$
  DECLARE v_d DECIMAL(5, 2) = -1.5;
BEGIN
  vt := datetime_round(CAST(vt AS TIMESTAMP));
  DROP TABLE IF EXISTS "da_dateadd_fraction@m";
  CREATE TEMPORARY TABLE "da_dateadd_fraction@m" (n DECIMAL(5, 1));
  INSERT INTO "da_dateadd_fraction@m" VALUES (90.9);
  RETURN CAST(TO_CHAR ((vt + INTERVAL '1 hour' * TRUNC(vh)), 'YYYY-MM-DD HH24:MI:SS') || '|' || TO_CHAR ((vt + INTERVAL '1 day' * TRUNC(v_d)), 'YYYY-MM-DD HH24:MI:SS')
    || '|' || (SELECT TO_CHAR ((vt + INTERVAL '1 minute' * TRUNC(n)), 'YYYY-MM-DD HH24:MI:SS') FROM "da_dateadd_fraction@m") AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
