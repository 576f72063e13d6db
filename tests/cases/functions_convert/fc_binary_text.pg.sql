CREATE OR REPLACE  FUNCTION fc_binary_text (vb BYTEA) RETURNS VARCHAR(200) AS $$
  DECLARE v_r VARCHAR(200);
BEGIN
  v_r := CAST(pellador_bytes_text(vb) AS VARCHAR(10)) || '|' || CAST(pellador_bytes_text(vb) AS VARCHAR(10)) || '|' || CAST('0x' || UPPER(ENCODE(vb, 'hex')) AS VARCHAR(20)) || '|' || CAST(UPPER(ENCODE(vb, 'hex')) AS VARCHAR(20));
  v_r := CAST(v_r || '|' || CAST(pellador_bytes_text(vb) AS VARCHAR(2)) || '|' || CAST('0x' || UPPER(ENCODE('\x414243'::bytea, 'hex')) AS VARCHAR(10)) || '|' || CAST(pellador_bytes_text('\x616263'::bytea) AS VARCHAR(3)) AS VARCHAR(200));
  v_r := CAST(v_r || '|' || 'x' || pellador_bytes_text(vb) || 'y' || '|' || pellador_bytes_text('\x41'::bytea) || 'x' || '|' || CONCAT('y', pellador_bytes_text(vb), pellador_bytes_text('\x80'::bytea)) AS VARCHAR(200));
  RETURN v_r;
END;
$$ LANGUAGE plpgsql;
