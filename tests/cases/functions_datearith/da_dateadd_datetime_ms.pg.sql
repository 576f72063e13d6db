CREATE TABLE da_ms_orders (id INT, placed TIMESTAMP(3));
CREATE OR REPLACE PROCEDURE da_dateadd_datetime_ms ( vday TIMESTAMP(3), INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
  DECLARE v_next_day TIMESTAMP(3) = datetime_round(CAST((vday + INTERVAL '1 day') AS TIMESTAMP)); v_ten TIMESTAMP(3) = datetime_round(CAST((vday + INTERVAL '10 hour') AS TIMESTAMP));
  v_exact TIMESTAMP(6) = '2024-02-01';
BEGIN
  vday := datetime_round(CAST(vday AS TIMESTAMP));
  OPEN cur FOR SELECT datetime_round(v_next_day + INTERVAL '-1 millisecond') AS last_ms, datetime_round(datetime_round(v_ten + INTERVAL '10 millisecond') + INTERVAL '5 millisecond') AS stepped,
    datetime_round(v_next_day + INTERVAL '-2 millisecond') AS before_midnight, datetime_round(CAST('2024-02-01' AS TIMESTAMP) + INTERVAL '-2 millisecond') AS literal,
    datetime_round((TIMESTAMP '1900-01-01' + INTERVAL '1 day' * (DATEDIFF_DAY( TIMESTAMP '1900-01-01', vday) + 1)) + INTERVAL '-2 millisecond') AS day_number, (v_exact + INTERVAL '-1 millisecond') AS exact;
  OPEN cur2 FOR SELECT COUNT(*) AS day_orders FROM da_ms_orders WHERE placed >= vday AND placed <= datetime_round(v_next_day + INTERVAL '-1 millisecond');
END;
$$ LANGUAGE plpgsql;
