CREATE OR REPLACE PROCEDURE fs_newid ( vlabel VARCHAR(20)) AS $$
  DECLARE v_id CHAR(36);
BEGIN
  vlabel := CAST(vlabel AS VARCHAR(20));
  v_id := GEN_RANDOM_UUID();
  INSERT INTO fs_tokens (id, label) VALUES (v_id, vlabel);
  INSERT INTO fs_tokens (id, label) VALUES (gen_random_uuid(), vlabel);
END;
$$ LANGUAGE plpgsql;
