CREATE OR REPLACE PROCEDURE fn_isnull_date_columns() AS $$
  DECLARE v_n INT;
  clock_now TIMESTAMPTZ;
BEGIN
  DROP TABLE IF EXISTS "#fn_rows";
  CREATE TEMPORARY TABLE "#fn_rows" (id INT, d DATE, dt TIMESTAMP(3));
  INSERT INTO "#fn_rows" VALUES (1, NULL, '2024-01-31 23:59:59'), (2, '2024-02-29', '2024-03-01 08:00:00');
  DELETE FROM fn_isdc_out;
  INSERT INTO fn_isdc_out (k, v) SELECT 'list' || CAST(pellador_fit_text(id, 5, 'varchar') AS VARCHAR(5)), COALESCE(d, CAST(dt AS DATE)) FROM "#fn_rows";
  SELECT COUNT(*) INTO v_n FROM "#fn_rows" WHERE COALESCE(d, CAST(dt AS DATE)) = '2024-01-31';
  INSERT INTO fn_isdc_out VALUES ('where', v_n);
  clock_now := clock_timestamp();
  SELECT COUNT(*) INTO v_n FROM "#fn_rows" WHERE id = 1 AND COALESCE(d, CAST(clock_now AS DATE)) = CAST(clock_now AS DATE);
  INSERT INTO fn_isdc_out VALUES ('today', v_n);
  DROP TABLE IF EXISTS "#fn_rows";
END;
$$ LANGUAGE plpgsql;
