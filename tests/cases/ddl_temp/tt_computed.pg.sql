CREATE OR REPLACE PROCEDURE tt_computed ( vqty INT, INOUT vr VARCHAR(40) DEFAULT NULL )
AS $$
DECLARE select_row RECORD;
BEGIN
  vr := CAST(vr AS VARCHAR(40));
  DROP TABLE IF EXISTS "#o";
  CREATE TEMPORARY TABLE "#o" (price DECIMAL(10,2), qty INT, total NUMERIC GENERATED ALWAYS AS (price * qty) STORED,
                   label VARCHAR GENERATED ALWAYS AS (CAST(pellador_fit_text(qty, 10, 'varchar') AS VARCHAR(10)) || ' pcs') STORED, more NUMERIC GENERATED ALWAYS AS (price * qty + 1) STORED);
  INSERT INTO "#o" (price, qty) VALUES (2.50, vqty);
  FOR select_row IN SELECT CAST(CAST(total AS VARCHAR(10)) || '|' || label || '|' || CAST(more AS VARCHAR(10)) AS VARCHAR(40)) AS c1 FROM "#o" LOOP vr := select_row.c1; END LOOP;
  DROP TABLE IF EXISTS "#o";
END;
$$ LANGUAGE plpgsql;
