CREATE OR REPLACE PROCEDURE tv_output_into ( INOUT vtotal INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "tv_output_into@changed";
  CREATE TEMPORARY TABLE "tv_output_into@changed" (id INT, qty INT);
  WITH o AS (UPDATE tv_items SET qty = qty + 1 WHERE id <= 2 RETURNING id, qty) INSERT INTO "tv_output_into@changed" SELECT * FROM o;
  DELETE FROM "tv_output_into@changed" WHERE id = 1;
  UPDATE "tv_output_into@changed" SET qty = qty WHERE "tv_output_into@changed".id = 2;
  SELECT SUM(c.qty) INTO vtotal FROM "tv_output_into@changed" c;
END;
$$ LANGUAGE plpgsql;
