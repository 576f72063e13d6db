CREATE OR REPLACE  FUNCTION fc_smalldatetime (vs VARCHAR(30)) RETURNS VARCHAR(100) AS $$
  DECLARE v_sd TIMESTAMP(0);
BEGIN
  vs := CAST(vs AS VARCHAR(30));
  v_sd := date_trunc('minute', CAST(vs AS TIMESTAMP) + INTERVAL '30.001 second');
  RETURN LEFT(TO_CHAR (v_sd, 'HH24:MI:SS'), 5) || '|' || LEFT(TO_CHAR (date_trunc('minute', CAST('2024-01-01 10:20:29.999' AS TIMESTAMP) + INTERVAL '30.001 second'), 'HH24:MI:SS'), 5)
    || '|' || LEFT(TO_CHAR (date_trunc('minute', TO_TIMESTAMP('2024-01-01 10:20:30', 'YYYY-MM-DD HH24:MI:SS.MS') + INTERVAL '30.001 second'), 'HH24:MI:SS'), 5)
    || '|' || LEFT(TO_CHAR (date_trunc('minute', CAST(datetime_round(CAST('2024-01-01 10:20:29.6' AS TIMESTAMP)) AS TIMESTAMP) + INTERVAL '30.001 second'), 'HH24:MI:SS'), 5);
END;
$$ LANGUAGE plpgsql;
