CREATE OR REPLACE  FUNCTION cf_int_args ()
RETURNS VARCHAR(100)
AS $$
  DECLARE v_big BIGINT = 7; v_price DECIMAL(5,2) = 2.50; v_loss DECIMAL(5,2) = -2.50; v_code VARCHAR(10) = '42';
BEGIN
  RETURN CAST(CONCAT(cf_whole(CAST(v_big AS INT)), ',', cf_whole(CAST(TRUNC(v_price) AS INT)), ',', cf_whole(CAST(TRUNC(v_loss) AS INT)), ',',
                cf_whole(CAST(v_code AS INT)), ',', cf_whole(CAST(TRUNC(2.5) AS INT)), ',', cf_flag((v_big <> 0))) AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
