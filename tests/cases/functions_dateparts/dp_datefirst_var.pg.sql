CREATE OR REPLACE PROCEDURE dp_datefirst_var ( vd DATE, vfirst INT) AS $$
BEGIN
  /* SET DATEFIRST @first */
  INSERT INTO dp_week_var (w) SELECT ((DATE_PART('dow', vd)::INT + 7 - vfirst) % 7 + 1)::INT;
END;
$$ LANGUAGE plpgsql;
