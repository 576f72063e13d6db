CREATE OR REPLACE PROCEDURE da_day_numbers ( vtoday DATE) AS $$
BEGIN
  UPDATE da_events
  SET day_start = (DATEDIFF_DAY( TIMESTAMP '1900-01-01', at)) * INTERVAL '1 day' + TIMESTAMP '1900-01-01',
      month_end = (DATEDIFF_MONTH( TIMESTAMP '1900-01-01', at) + 1) * INTERVAL '1 month' + TIMESTAMP '1900-01-01' + INTERVAL '-1 DAY',
      age_days = DATEDIFF_DAY( at, vtoday);
END;
$$ LANGUAGE plpgsql;
