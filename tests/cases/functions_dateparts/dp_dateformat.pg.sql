CREATE OR REPLACE PROCEDURE dp_dateformat ( vorder VARCHAR(3), INOUT vmonth INT DEFAULT NULL, INOUT vday INT DEFAULT NULL, INOUT vlater VARCHAR(10) DEFAULT NULL) AS $$
  DECLARE v_d TIMESTAMP(3);
BEGIN
  vorder := CAST(vorder AS VARCHAR(3));
  vlater := CAST(vlater AS VARCHAR(10));
  PERFORM set_config('datestyle', 'DMY', true);
  v_d := '01/02/2024';
  vmonth := EXTRACT(MONTH FROM v_d)::INT;
  vday := EXTRACT(DAY FROM CAST('13/02/2024' AS DATE))::INT;
  PERFORM set_config('datestyle', vorder, true);
  v_d := datetime_round(CAST(CASE WHEN vorder = 'dmy' THEN '02/01/2024' ELSE '01/02/2024' END AS TIMESTAMP));
  vlater := LEFT(TO_CHAR (v_d, 'YYYY-MM-DD HH24:MI:SS'), 10);
END;
$$ LANGUAGE plpgsql;
