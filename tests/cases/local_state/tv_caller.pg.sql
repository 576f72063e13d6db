CREATE OR REPLACE PROCEDURE lv_caller ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "lv_caller@t";
  CREATE TEMPORARY TABLE "lv_caller@t" (id INT);
  INSERT INTO "lv_caller@t" VALUES (1);
  INSERT INTO "lv_caller@t" VALUES (2);
  CALL lv_callee();
  SELECT COUNT(*) INTO vn FROM "lv_caller@t";
END;
$$ LANGUAGE plpgsql;
