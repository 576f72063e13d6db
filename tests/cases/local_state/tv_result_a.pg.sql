CREATE OR REPLACE  FUNCTION lv_result_a() RETURNS TABLE (id INT, v VARCHAR(5))
AS $$
#variable_conflict use_column
BEGIN
  DROP TABLE IF EXISTS "lv_result_a@r";
  CREATE TEMPORARY TABLE "lv_result_a@r" (id INT, v VARCHAR(5));
  INSERT INTO "lv_result_a@r" VALUES (1, 'a');
  INSERT INTO "lv_result_a@r" VALUES (2, 'b');
  RETURN QUERY SELECT * FROM "lv_result_a@r"; RETURN;
END;
$$ LANGUAGE plpgsql;
