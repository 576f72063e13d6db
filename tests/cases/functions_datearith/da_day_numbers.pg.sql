CREATE OR REPLACE PROCEDURE da_day_numbers ( vtoday DATE) AS $$
BEGIN
  UPDATE da_events
  SET day_start = (TIMESTAMP '1900-01-01' + INTERVAL '1 day' * (DATEDIFF_DAY( TIMESTAMP '1900-01-01', at))),
      month_end = (TIMESTAMP '1900-01-01' + INTERVAL '-1 DAY' + INTERVAL '1 month' * (DATEDIFF_MONTH( TIMESTAMP '1900-01-01', at) + 1)),
      age_days = DATEDIFF_DAY( at, CAST(vtoday AS TIMESTAMP));
END;
$$ LANGUAGE plpgsql;
