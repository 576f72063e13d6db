CREATE OR REPLACE  FUNCTION fc_text_date (vdmy VARCHAR(10), vymd CHAR(8), viso VARCHAR(19)) RETURNS VARCHAR(100) AS $$
  DECLARE v_d TIMESTAMP(3); v_day DATE; v_small TIMESTAMP(0);
BEGIN
  vdmy := CAST(vdmy AS VARCHAR(10));
  vymd := CAST(vymd AS CHAR(8));
  viso := CAST(viso AS VARCHAR(19));
  v_d := datetime_round(CAST(TO_TIMESTAMP(vdmy, 'dd.mm.yyyy HH24:MI:SS.MS') AS TIMESTAMP));
  v_day := TO_DATE(vymd, 'YYYYMMDD HH24:MI:SS.MS');
  v_small := date_trunc('minute', TO_TIMESTAMP(viso, 'YYYY-MM-DD HH24:MI:SS.MS') + INTERVAL '30.001 second');
  RETURN TO_CHAR (v_d, 'YYYY-MM-DD HH24:MI:SS.MS') || '|' || TO_CHAR (v_day, 'YYYY-MM-DD') || '|'
    || TO_CHAR (v_small, 'YYYY-MM-DD HH24:MI:SS') || '|' || LEFT(TO_CHAR (CAST(v_small AS DATE), 'YYYY-MM-DD HH24:MI:SS'), 10);
END;
$$ LANGUAGE plpgsql;
 
