CREATE OR REPLACE  FUNCTION fc_binary_values (vk VARCHAR(10), vn VARCHAR(10), vpw VARCHAR(20), vbin BYTEA) RETURNS VARCHAR(200) AS $$
BEGIN
  vk := CAST(vk AS VARCHAR(10));
  vn := CAST(vn AS VARCHAR(10));
  vpw := CAST(vpw AS VARCHAR(20));
  RETURN CAST('0x' || UPPER(ENCODE(CAST(pellador_bytes_fit(vk, 4, TRUE) AS BYTEA), 'hex')) AS VARCHAR(20)) || '|' || CAST('0x' || UPPER(ENCODE(CAST(pellador_bytes_fit(vk, 1, FALSE) AS BYTEA), 'hex')) AS VARCHAR(20)) || '|'
    || CAST('0x' || UPPER(ENCODE(CAST(pellador_bytes_fit(nvarchar_bytes(vn), 6, TRUE) AS BYTEA), 'hex')) AS VARCHAR(20)) || '|'
    || CAST(UPPER(ENCODE(HASHBYTES('SHA2_256', vpw), 'hex')) AS VARCHAR(64)) || '|'
    || CAST(CAST(10 AS INT) AS VARCHAR(10)) || '|' || CAST(CAST(pellador_bytes_int(SUBSTRING(vbin, 1, 4), 4) AS INT) AS VARCHAR(10)) || '|'
    || CAST(CAST(pellador_bytes_int(SUBSTRING(vbin, 5, 4), 4) AS INT) AS VARCHAR(10)) || '|' || CAST(CAST(pellador_bytes_int(vbin, 8) AS BIGINT) AS VARCHAR(20)) || '|'
    || CAST(CAST(pellador_bytes_int(vbin, 2) AS SMALLINT) AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
