CREATE OR REPLACE  FUNCTION tv_function()
RETURNS TABLE (a INT, b VARCHAR(10))
AS $$
#variable_conflict use_column
BEGIN
  DROP TABLE IF EXISTS "@r";
  CREATE TEMPORARY TABLE "@r" (a INT, b VARCHAR(10));
  INSERT INTO "@r" (a, b) VALUES (1, 'a');
  INSERT INTO "@r" VALUES (2, 'b');
  RETURN QUERY SELECT * FROM "@r"; RETURN;
END;
$$ LANGUAGE plpgsql;
