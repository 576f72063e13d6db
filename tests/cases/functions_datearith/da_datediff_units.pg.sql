CREATE OR REPLACE PROCEDURE da_datediff_units ( va TIMESTAMP(3), vb TIMESTAMP(3)) AS $$
BEGIN
  va := datetime_round(CAST(va AS TIMESTAMP));
  vb := datetime_round(CAST(vb AS TIMESTAMP));
  /* SET DATEFIRST 1 */
  INSERT INTO da_units (note)
  VALUES (CAST(((DATE_PART('dow', vb)::INT + 6) % 7 + 1)::INT AS VARCHAR(10)) || ' ' || CAST(DATEDIFF_WEEK( va, vb) AS VARCHAR(10)) || ' '
          || CAST(DATEDIFF_QUARTER( va, vb) AS VARCHAR(10)) || ' ' || CAST(DATEDIFF_DAY( va, vb) AS VARCHAR(10)) || ' '
          || CAST(DATEDIFF_MILLISECOND( va, vb) AS VARCHAR(20)) || ' ' || CAST(DATEDIFF_BIG('second', CAST('1900-01-01' AS TIMESTAMP), vb) AS VARCHAR(20)));
END;
$$ LANGUAGE plpgsql;
