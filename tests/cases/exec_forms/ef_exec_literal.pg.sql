CREATE OR REPLACE PROCEDURE ef_exec_literal ( INOUT vleft INT DEFAULT NULL, INOUT vtotal INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "#work";
  CREATE TEMPORARY TABLE "#work" (id INT, qty INT);
  INSERT INTO "#work" (id, qty) VALUES (1, NULL), (5, 20), (10, 1), (11, 7), (12, 9);
  EXECUTE ('DELETE FROM "#work" WHERE id > 10;');
  EXECUTE ('UPDATE "#work" SET qty = COALESCE(qty, 0) + 100 WHERE id = 1;');
  EXECUTE ('INSERT INTO "#work" (id, qty) VALUES (2, 3); DELETE FROM "#work" WHERE id = 5;');
  SELECT COUNT(*), SUM(qty + id) INTO vleft, vtotal FROM "#work";
  DROP TABLE IF EXISTS "#work";
END;
$$ LANGUAGE plpgsql;
