CREATE TABLE eo_settings (id INT, name VARCHAR(50), SettingValue VARCHAR(100));
CREATE TABLE eo_orders (OrderID INT, amount INT);
CREATE OR REPLACE  FUNCTION eo_split_list (vlist TEXT, vsep CHAR(1)) RETURNS TABLE (str VARCHAR(4000)) AS $$
#variable_conflict use_column
BEGIN
  vsep := CAST(vsep AS CHAR(1));
  DROP TABLE IF EXISTS "eo_split_list@t";
  CREATE TEMPORARY TABLE "eo_split_list@t" (str VARCHAR(4000));
  INSERT INTO "eo_split_list@t" (str) SELECT value FROM STRING_SPLIT(vlist, vsep);
  RETURN QUERY SELECT * FROM "eo_split_list@t"; RETURN;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE  FUNCTION eo_text_beside_numbers (vsetting INT, vids VARCHAR(100), vprice VARCHAR(20)) RETURNS VARCHAR(200) AS $$
  DECLARE v_RowsToGet INT; v_skipped INT; v_picked INT;
BEGIN
  vids := CAST(vids AS VARCHAR(100));
  vprice := CAST(vprice AS VARCHAR(20));
  v_RowsToGet := trunc_for_int(COALESCE(CAST((SELECT SettingValue FROM eo_settings WHERE id = vsetting LIMIT 1) AS INT), 1));
  SELECT SUM(amount) INTO v_skipped FROM eo_orders WHERE OrderID NOT IN (SELECT CAST(str AS INT) FROM eo_split_list(vids, ','));
  SELECT SUM(amount) INTO v_picked FROM eo_orders WHERE OrderID IN (SELECT CAST(value AS INT) FROM STRING_SPLIT(vids, ','));
  RETURN CAST(CAST(pellador_fit_text(v_RowsToGet, 10, 'varchar') AS VARCHAR(10)) || '|' || COALESCE('Unassigned', '1') || '|' || CAST(pellador_fit_text(v_skipped, 10, 'varchar') AS VARCHAR(10)) || '|'
    || CAST(pellador_fit_text(v_picked, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(ROUND(CAST(money_from_text('$123.123') AS NUMERIC(19,4)), 4) AS VARCHAR(20)) || '|'
    || CAST(ROUND(CAST(money_from_text(vprice) AS NUMERIC(19,4)), 4) AS VARCHAR(20)) AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
