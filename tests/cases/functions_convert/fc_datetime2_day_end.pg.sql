CREATE TABLE fc_dt2_events (id INT, happened TIMESTAMP(6));
CREATE OR REPLACE PROCEDURE fc_datetime2_day_end ( vday VARCHAR(10), vto_text VARCHAR(30), INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
  DECLARE v_from TIMESTAMP(6) = CAST(vday AS TIMESTAMP(6));
  v_to TIMESTAMP(6) = CAST(vday || ' 23:59:59.999999' AS TIMESTAMP(6));
  v_end_of_time TIMESTAMP(6) = '99991231 23:59:59.999999';
BEGIN
  vday := CAST(vday AS VARCHAR(10));
  vto_text := CAST(vto_text AS VARCHAR(30));
  OPEN cur FOR SELECT COUNT(*) AS in_day, CAST(v_to AS DATE) AS to_day, CAST(v_end_of_time AS DATE) AS end_day,
    CAST(CAST(fraction_cut_to_six(vto_text) AS TIMESTAMP(6)) AS DATE) AS from_text, CAST(TO_TIMESTAMP('2024-01-31 23:59:59.999999', 'YYYY-MM-DD HH24:MI:SS.US') AS DATE) AS styled,
    CAST(CAST(TRY_CAST(vday || ' 23:59:59.999999', 'TIMESTAMP(6)') AS TIMESTAMP(6)) AS DATE) AS tried, CAST('23:59:59.999999' AS TIME(6)) AS last_time,
    CAST('2024-01-31 23:59:59.9999999' AS TIMESTAMP(6)) AS rounded
  FROM fc_dt2_events WHERE happened BETWEEN v_from AND v_to;
  OPEN cur2 FOR SELECT id FROM fc_dt2_events WHERE happened >= v_from AND happened <= v_to ORDER BY id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
