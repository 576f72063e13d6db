CREATE OR REPLACE PROCEDURE uv_bill ( INOUT vsum DECIMAL(10,2) DEFAULT NULL, INOUT vsku VARCHAR(10) DEFAULT NULL, INOUT vrows INT DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT; update_row RECORD;
BEGIN
  vsum := CAST(vsum AS NUMERIC(10,2));
  vsku := CAST(vsku AS VARCHAR(10));
  v_sqlrowcount := 0; FOR update_row IN UPDATE uv_items SET billed = 1 WHERE billed = 0 RETURNING price AS c1, sku AS c2 LOOP v_sqlrowcount := v_sqlrowcount + 1; vsum := vsum + update_row.c1; vsku := update_row.c2; END LOOP;
  vrows := v_sqlrowcount;
END;
$$ LANGUAGE plpgsql;
