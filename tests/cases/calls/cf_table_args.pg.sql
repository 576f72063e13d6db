CREATE OR REPLACE  FUNCTION cf_table_args (vwhen TIMESTAMP(3), vcount DECIMAL(5,2))
RETURNS VARCHAR(40)
AS $$
  DECLARE v_out VARCHAR(40); v_applied INT;
  select_row RECORD;
BEGIN
  vwhen := datetime_round(CAST(vwhen AS TIMESTAMP));
  vcount := CAST(vcount AS NUMERIC(5,2));
  FOR select_row IN SELECT LEFT(TO_CHAR (d, 'YYYY-MM-DD HH24:MI:SS'), 10) || ' ' || CAST(n AS VARCHAR(10)) AS c1 FROM cf_days(CAST(vwhen AS DATE), CAST(TRUNC(vcount) AS INT)) LOOP v_out := select_row.c1; END LOOP;
  FOR select_row IN SELECT trunc_for_int(x.n) AS c1 FROM (VALUES (1)) AS v (k) CROSS JOIN LATERAL cf_days(CAST(vwhen AS DATE), CAST(TRUNC(vcount) AS INT)) AS x LOOP v_applied := select_row.c1; END LOOP;
  RETURN CAST(v_out || ' ' || CAST(pellador_fit_text(v_applied, 10, 'varchar') AS VARCHAR(10)) AS VARCHAR(40));
END;
$$ LANGUAGE plpgsql;
