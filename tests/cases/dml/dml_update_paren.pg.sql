CREATE OR REPLACE PROCEDURE dup_flag ( vid INT, vsig VARCHAR(50)) AS $$
BEGIN
  vsig := CAST(vsig AS VARCHAR(50));
  IF vid > 0 THEN
    UPDATE dup_users SET flags = (flags | 2), signature = vsig WHERE id = vid;
  ELSE
    UPDATE dup_users SET flags = (flags & 1), signature = NULL;
  END IF;
END;
$$ LANGUAGE plpgsql;
