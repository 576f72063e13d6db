CREATE OR REPLACE PROCEDURE ef_target ( va INT, vb INT = 2, vc VARCHAR(10) = 'none') AS $$
BEGIN
  vc := CAST(vc AS VARCHAR(10));
  INSERT INTO ef_log (a, b, c) VALUES (va, vb, vc);
END;
$$ LANGUAGE plpgsql;
