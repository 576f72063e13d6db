CREATE OR REPLACE PROCEDURE tv_output_into ( INOUT vtotal INT) AS $$
BEGIN
  DROP TABLE IF EXISTS "@changed";
  CREATE TEMPORARY TABLE "@changed" (id INT, qty INT);
  WITH o AS (UPDATE tv_items SET qty = qty + 1 WHERE id <= 2 RETURNING id, qty) INSERT INTO "@changed" SELECT * FROM o;
  DELETE FROM "@changed" WHERE id = 1;
  UPDATE "@changed" SET qty = qty WHERE "@changed".id = 2;
  SELECT SUM(c.qty) INTO vtotal FROM "@changed" c;
END;
$$ LANGUAGE plpgsql;
