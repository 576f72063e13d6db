CREATE OR REPLACE  FUNCTION cf_minutes_to (vd DATE, vupto TIMESTAMP(3))
RETURNS INT
AS $$
BEGIN
  vupto := datetime_round(CAST(vupto AS TIMESTAMP));
  RETURN DATEDIFF_MINUTE( CAST(vd AS TIMESTAMP), vupto);
END;
$$ LANGUAGE plpgsql;
