CREATE OR REPLACE PROCEDURE eo_string_meets_number ( vqty VARCHAR(5), vlevel VARCHAR(2), INOUT vout VARCHAR(50) DEFAULT NULL) AS $$
  DECLARE v_found INT; v_doubled INT; v_next INT; v_high VARCHAR(3) = 'no'; v_same VARCHAR(3) = 'no'; v_ten INT = 10;
BEGIN
  vqty := CAST(vqty AS VARCHAR(5));
  vlevel := CAST(vlevel AS VARCHAR(2));
  vout := CAST(vout AS VARCHAR(50));
  DROP TABLE IF EXISTS "#addr";
  CREATE TEMPORARY TABLE "#addr" (id INT, zip VARCHAR(10));
  INSERT INTO "#addr" VALUES (1, '012345'), (2, '12345'), (3, '54321');
  SELECT COUNT(*) INTO v_found FROM "#addr" WHERE CAST(zip AS INT) = 12345;
  v_doubled := CAST(vqty AS INT) * 2;
  v_next := CAST(vqty AS INT) + 1;
  IF CAST(vlevel AS INT) >= 3 THEN v_high := 'yes';
  END IF;
  IF v_ten = CAST(vlevel AS INT) THEN v_same := 'yes';
  END IF;
  vout := CAST(pellador_fit_text(v_found, 5, 'varchar') AS VARCHAR(5)) || '|' || CAST(pellador_fit_text(v_doubled, 5, 'varchar') AS VARCHAR(5)) || '|' || CAST(pellador_fit_text(v_next, 5, 'varchar') AS VARCHAR(5)) || '|' || v_high || '|' || v_same;
  DROP TABLE IF EXISTS "#addr";
END;
$$ LANGUAGE plpgsql;
