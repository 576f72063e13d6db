CREATE OR REPLACE PROCEDURE lv_callee() AS $$
BEGIN
  DROP TABLE IF EXISTS "lv_callee@t";
  CREATE TEMPORARY TABLE "lv_callee@t" (id INT);
  INSERT INTO "lv_callee@t" VALUES (9);
  DELETE FROM "lv_callee@t" WHERE id = 9;
END;
$$ LANGUAGE plpgsql;
