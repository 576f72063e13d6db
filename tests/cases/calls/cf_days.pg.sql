CREATE OR REPLACE  FUNCTION cf_days (vfrom DATE, vn INT)
RETURNS TABLE (d DATE, n INT)
AS $$
#variable_conflict use_column
BEGIN
  DROP TABLE IF EXISTS "cf_days@days";
  CREATE TEMPORARY TABLE "cf_days@days" (d DATE, n INT);
  INSERT INTO "cf_days@days" (d, n) VALUES (vfrom, vn);
  RETURN QUERY SELECT * FROM "cf_days@days"; RETURN;
END;
$$ LANGUAGE plpgsql;
