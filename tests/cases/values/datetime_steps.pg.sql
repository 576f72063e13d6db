CREATE OR REPLACE  FUNCTION dt_steps (vat TIMESTAMP(3), vs VARCHAR(30)) RETURNS VARCHAR(200) AS $$
  DECLARE v_from TIMESTAMP(3) = '2024-01-01'; v_to TIMESTAMP(3) = datetime_round(CAST('2024-01-31 23:59:59.999' AS TIMESTAMP));
  v_n INT; v_d2 TIMESTAMP(6) = '2024-01-05 10:00:00.0085'; v_d TIMESTAMP(3);
BEGIN
  vat := datetime_round(CAST(vat AS TIMESTAMP));
  vs := CAST(vs AS VARCHAR(30));
  SELECT COUNT(*) INTO v_n FROM dtsteps_orders WHERE created BETWEEN v_from AND v_to;
  v_d := datetime_round(CAST(v_d2 AS TIMESTAMP));
  RETURN CAST(pellador_fit_text(v_n, 5, 'varchar') AS VARCHAR(5))
    || '|' || TO_CHAR (datetime_round(CAST('2024-01-05 10:00:00.002' AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS')
    || '|' || TO_CHAR (datetime_round(CAST(TO_TIMESTAMP('05/01/2024 10:00:00.009', 'DD/MM/YYYY HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS')
    || '|' || TO_CHAR (vat, 'YYYY-MM-DD HH24:MI:SS.MS')
    || '|' || TO_CHAR (v_d, 'YYYY-MM-DD HH24:MI:SS.MS')
    || '|' || TO_CHAR (datetime_round(CAST(blank_as(vs, '1900-01-01') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS');
END;
$$ LANGUAGE plpgsql;
