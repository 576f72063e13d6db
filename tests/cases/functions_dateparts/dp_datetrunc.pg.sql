CREATE OR REPLACE PROCEDURE dp_truncate ( vday DATE, vat TIMESTAMP(6), INOUT vtext VARCHAR(40) DEFAULT NULL, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vtext := CAST(vtext AS VARCHAR(40));
  vtext := CAST(DATETRUNC('month', vday) AS VARCHAR(10)) || '|' || CAST((TRUNC(DATE_PART('microsecond', vat))::INT % 1000000 * 1000) AS VARCHAR(12));
  OPEN cur FOR SELECT DATETRUNC('week', vat) AS wk, DATETRUNC('iso_week', vat) AS iso, DATETRUNC('qq', vat) AS q,
    DATETRUNC('hour', vat) AS hr, DATETRUNC('ms', vat) AS ms;
END;
$$ LANGUAGE plpgsql;
