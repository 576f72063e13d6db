CREATE OR REPLACE  FUNCTION da_dateadd_date (vd DATE, vwhen TIMESTAMP(3)) RETURNS VARCHAR(100) AS $$
  DECLARE v_sep CHAR(1) = '|'; v_month_end DATE = '2025-01-31'; v_first DATE = '2025-02-01';
BEGIN
  vwhen := datetime_round(CAST(vwhen AS TIMESTAMP));
  RETURN CAST(CAST(vd + INTERVAL '1 day' AS DATE) AS VARCHAR(30)) || RPAD(v_sep, 1)
    || CAST(CAST(v_month_end + INTERVAL '1 month' AS DATE) AS VARCHAR(30)) || RPAD(v_sep, 1)
    || CAST(CAST(CAST(v_first + INTERVAL '1 month' AS DATE) + INTERVAL '-1 day' AS DATE) AS VARCHAR(10)) || RPAD(v_sep, 1)
    || TO_CHAR ((vwhen + INTERVAL '1 day'), 'YYYY-MM-DD HH24:MI:SS');
END;
$$ LANGUAGE plpgsql;
