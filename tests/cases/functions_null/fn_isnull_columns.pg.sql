CREATE OR REPLACE PROCEDURE fn_isnull_columns() AS $$
  DECLARE v_n INT;
BEGIN
  DROP TABLE IF EXISTS "#fn_people";
  CREATE TEMPORARY TABLE "#fn_people" (id INT, initial VARCHAR(1), qty INT);
  INSERT INTO "#fn_people" VALUES (1, NULL, NULL);
  DELETE FROM fn_isc_out;
  INSERT INTO fn_isc_out (k, v) SELECT 'initial', COALESCE(initial, CAST('none' AS VARCHAR(1))) FROM "#fn_people";
  INSERT INTO fn_isc_out (k, v) SELECT 'qty', COALESCE(qty, CAST(TRUNC(2.5) AS INT)) FROM "#fn_people";
  SELECT COUNT(*) INTO v_n FROM "#fn_people" WHERE COALESCE(initial, CAST('none' AS VARCHAR(1))) = 'n' AND COALESCE(qty, CAST(TRUNC(2.5) AS INT)) = 2;
  INSERT INTO fn_isc_out VALUES ('where', v_n);
  DROP TABLE IF EXISTS "#fn_people";
END;
$$ LANGUAGE plpgsql;
