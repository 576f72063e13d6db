CREATE OR REPLACE  FUNCTION eo_number_in_string_function (vn INT) RETURNS VARCHAR(60) AS $$
DECLARE
  v_found INT;
BEGIN
  DROP TABLE IF EXISTS "eo_number_in_string_function@prices";
  CREATE TEMPORARY TABLE "eo_number_in_string_function@prices" (id INT, amount DECIMAL(5, 2));
  INSERT INTO "eo_number_in_string_function@prices" VALUES (1, 1.50), (2, 15.00);
  SELECT COUNT(*) INTO v_found FROM "eo_number_in_string_function@prices" WHERE REPLACE(CAST(amount AS VARCHAR), '0', '') = '1.5' AND POSITION('5' IN  CAST(amount AS VARCHAR)) = 3;
  RETURN CAST(CAST(POSITION('3' IN  CAST(vn AS VARCHAR)) AS VARCHAR(5)) || '|' || REPLACE(CAST(vn AS VARCHAR), '0', '') || '|' || SUBSTRING(CAST(vn AS VARCHAR), 1, 2) || '|'
    || REPEAT(CAST(vn AS VARCHAR), 2) || '|' || CAST(pellador_fit_text(v_found, 5, 'varchar') AS VARCHAR(5)) AS VARCHAR(60));
END;
$$ LANGUAGE plpgsql;
