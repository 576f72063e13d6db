CREATE OR REPLACE  FUNCTION cf_date_args (vwhen TIMESTAMP(3))
RETURNS INT
AS $$
  DECLARE v_same TIMESTAMP(6) = vwhen;
BEGIN
  IF cf_minutes_to(CAST(NOW() AS DATE), CAST(CAST(NOW() AS DATE) AS TIMESTAMP(3))) <> 0 THEN
    RETURN -1;
  END IF;
  IF cf_minutes_to(CAST(NOW() AS DATE), CAST(NOW() AS TIMESTAMP)) NOT BETWEEN 0 AND 1439 THEN
    RETURN -2;
  END IF;
  RETURN cf_minutes_to(CAST(vwhen AS DATE), '2024-03-01') * 10000 + cf_minutes_to(CAST(v_same AS DATE), '2024-03-01');
END;
$$ LANGUAGE plpgsql;
