CREATE OR REPLACE  FUNCTION tv_function()
RETURNS TABLE (a INT, b VARCHAR(10))
AS $$
#variable_conflict use_column
BEGIN
  DROP TABLE IF EXISTS "tv_function@r";
  CREATE TEMPORARY TABLE "tv_function@r" (a INT, b VARCHAR(10));
  INSERT INTO "tv_function@r" (a, b) VALUES (1, 'a');
  INSERT INTO "tv_function@r" VALUES (2, 'b');
  RETURN QUERY SELECT * FROM "tv_function@r"; RETURN;
END;
$$ LANGUAGE plpgsql;
