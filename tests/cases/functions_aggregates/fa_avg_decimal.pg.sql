CREATE TABLE fa_avg_prices (id INT, grp INT, price DECIMAL(10,2), rate DECIMAL(12,8));
CREATE OR REPLACE PROCEDURE fa_avg_decimal(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
  DECLARE v_text VARCHAR(40); v_windowed VARCHAR(40);
  select_row RECORD;
BEGIN
  OPEN cur FOR SELECT grp, TRUNC(AVG(price), 6) AS average, TRUNC(AVG(rate), 8) AS rate FROM fa_avg_prices GROUP BY grp ORDER BY grp NULLS FIRST;
  SELECT 'Average: ' || CAST(TRUNC(AVG(price), 6) AS VARCHAR(20)) INTO v_text FROM fa_avg_prices WHERE grp = 1;
  FOR select_row IN SELECT CAST(TRUNC(AVG(price) OVER (PARTITION BY grp), 6) AS VARCHAR(40)) AS c1 FROM fa_avg_prices WHERE grp = 3 LIMIT 1 LOOP v_windowed := select_row.c1; END LOOP;
  OPEN cur2 FOR SELECT v_text AS message, v_windowed AS windowed;
END;
$$ LANGUAGE plpgsql;
