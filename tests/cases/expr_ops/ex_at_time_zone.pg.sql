CREATE OR REPLACE PROCEDURE ex_at_time_zone ( vwinter TIMESTAMP(6), vsummer TIMESTAMP(6), vo TIMESTAMP(6) WITH TIME ZONE) AS $$
  DECLARE v_p TIMESTAMP(6) = vo AT TIME ZONE 'America/Los_Angeles';
BEGIN
  DELETE FROM ex_tz_times;
  INSERT INTO ex_tz_times (label, t) VALUES ('pacific winter', vwinter AT TIME ZONE 'UTC' AT TIME ZONE 'America/Los_Angeles');
  INSERT INTO ex_tz_times (label, t) SELECT 'pacific summer', vsummer AT TIME ZONE 'UTC' AT TIME ZONE 'America/Los_Angeles';
  INSERT INTO ex_tz_times (label, t) VALUES ('offset tokyo', vo AT TIME ZONE 'Asia/Tokyo');
  INSERT INTO ex_tz_times (label, t) VALUES ('offset pacific', v_p);
  IF vsummer AT TIME ZONE 'Europe/Berlin' AT TIME ZONE 'UTC' < vsummer THEN
    INSERT INTO ex_tz_times (label, t) VALUES ('berlin', vsummer AT TIME ZONE 'Europe/Berlin' AT TIME ZONE 'UTC');
  END IF;
  INSERT INTO ex_tz_times (label, n)
  VALUES ('hours behind', DATEDIFF_HOUR( vwinter AT TIME ZONE 'UTC', vwinter AT TIME ZONE 'America/Los_Angeles'));
END;
$$ LANGUAGE plpgsql;
