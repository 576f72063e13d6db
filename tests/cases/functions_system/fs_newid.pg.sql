CREATE OR REPLACE PROCEDURE fs_newid ( vlabel VARCHAR(20)) AS $$
  DECLARE v_id CHAR(36);
BEGIN
  vlabel := CAST(vlabel AS VARCHAR(20));
  v_id := UPPER(CAST(GEN_RANDOM_UUID() AS TEXT));
  INSERT INTO fs_tokens (id, label) VALUES (v_id, vlabel);
  INSERT INTO fs_tokens (id, label) VALUES (upper(cast(gen_random_uuid() as text)), vlabel);
END;
$$ LANGUAGE plpgsql;
