CREATE OR REPLACE  FUNCTION tv_function_returns(vmin INT)
RETURNS TABLE (id INT, name VARCHAR(20))
AS $$
#variable_conflict use_column
  DECLARE v_n INT;
BEGIN
  DROP TABLE IF EXISTS "tv_function_returns@result";
  CREATE TEMPORARY TABLE "tv_function_returns@result" (id INT NOT NULL PRIMARY KEY, name VARCHAR(20));
  DROP TABLE IF EXISTS "tv_function_returns@keep";
  CREATE TEMPORARY TABLE "tv_function_returns@keep" (id INT);
  INSERT INTO "tv_function_returns@keep" (id) SELECT id FROM tv_src2 WHERE id >= vmin;
  SELECT COUNT(*) INTO v_n FROM "tv_function_returns@keep";
  IF v_n = 0 THEN
    RETURN QUERY SELECT * FROM "tv_function_returns@result"; RETURN;
  END IF;
  IF vmin = 1
  THEN
    INSERT INTO "tv_function_returns@result" (id, name) SELECT s.id, s.name FROM tv_src2 s WHERE s.id = 1;
    RETURN QUERY SELECT * FROM "tv_function_returns@result"; RETURN;
  END IF;
  INSERT INTO "tv_function_returns@result" (id, name)
    SELECT s.id, s.name FROM tv_src2 s WHERE s.id IN (SELECT k.id FROM "tv_function_returns@keep" k);
  UPDATE "tv_function_returns@result" SET name = name WHERE id = v_n;
  RETURN QUERY SELECT * FROM "tv_function_returns@result"; RETURN;
END;
$$ LANGUAGE plpgsql;
