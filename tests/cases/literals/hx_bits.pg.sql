CREATE OR REPLACE  FUNCTION hx_bits (vflags INT, vn INT, vb BYTEA) RETURNS VARCHAR(40) AS $$
  DECLARE v_mask INT = 4; v_r VARCHAR(40);
BEGIN
  v_r := CAST(vflags & v_mask AS VARCHAR(10)) || ',' || CAST(vn / 256 AS VARCHAR(10))
    || ',' || CAST(vflags | (-65536) AS VARCHAR(12));
  IF vb = '\x0a00'::bytea THEN
    v_r := CAST(v_r || ',same' AS VARCHAR(40));
  ELSE
    v_r := CAST(v_r || ',other' AS VARCHAR(40));
  END IF;
  RETURN v_r;
END;
$$ LANGUAGE plpgsql;
