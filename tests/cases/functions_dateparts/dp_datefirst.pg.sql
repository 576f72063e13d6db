CREATE OR REPLACE PROCEDURE dp_datefirst ( vd TIMESTAMP(3)) AS $$
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  /* SET DATEFIRST 1 */
  INSERT INTO dp_week (w) VALUES (((DATE_PART('dow', vd)::INT + 6) % 7 + 1)::INT);
END;
$$ LANGUAGE plpgsql;
