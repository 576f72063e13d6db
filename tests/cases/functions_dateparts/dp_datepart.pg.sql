CREATE OR REPLACE  FUNCTION dp_datepart (vd TIMESTAMP(3)) RETURNS VARCHAR(200) AS $$
  DECLARE v_dw INT; v_wk INT; v_iso INT;
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  v_dw := (DATE_PART('dow', vd) + 1)::INT;
  v_wk := ((DATE_PART('doy', vd) + DATE_PART('dow', DATE_TRUNC('year', vd)) - 1)::INT / 7 + 1);
  v_iso := DATE_PART('week', vd)::INT;
  RETURN CAST(DATE_PART('year', vd)::INT AS VARCHAR(4)) || '-' || CAST(DATE_PART('month', vd)::INT AS VARCHAR(2)) || '-'
    || CAST(date_part('day', vd)::int AS VARCHAR(2))
    || '|' || CAST(DATE_PART('quarter', vd)::INT AS VARCHAR(1)) || '|' || CAST(DATE_PART('doy', vd)::INT AS VARCHAR(3))
    || '|' || CAST(pellador_fit_text(v_dw, 1, 'varchar') AS VARCHAR(1)) || '|' || CAST(pellador_fit_text(v_wk, 2, 'varchar') AS VARCHAR(2)) || '|' || CAST(pellador_fit_text(v_iso, 2, 'varchar') AS VARCHAR(2))
    || '|' || CAST(DATE_PART('hour', vd)::INT AS VARCHAR(2)) || ':' || CAST(DATE_PART('minute', vd)::INT AS VARCHAR(2))
    || ':' || CAST(TRUNC(DATE_PART('second', vd))::INT AS VARCHAR(2)) || '.' || CAST((TRUNC(DATE_PART('millisecond', vd))::INT % 1000) AS VARCHAR(3));
END;
$$ LANGUAGE plpgsql;
 
