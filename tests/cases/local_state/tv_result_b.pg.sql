CREATE OR REPLACE  FUNCTION lv_result_b() RETURNS TABLE (id INT, v VARCHAR(5))
AS $$
#variable_conflict use_column
BEGIN
  DROP TABLE IF EXISTS "lv_result_b@r";
  CREATE TEMPORARY TABLE "lv_result_b@r" (id INT, v VARCHAR(5));
  INSERT INTO "lv_result_b@r" (id, v) SELECT id, v || '!' FROM lv_result_a();
  RETURN QUERY SELECT * FROM "lv_result_b@r"; RETURN;
END;
$$ LANGUAGE plpgsql;
