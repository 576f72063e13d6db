CREATE OR REPLACE PROCEDURE ls_collate_purge ( vDBName VARCHAR(100))
AS $$
  DECLARE v_label VARCHAR(200);
BEGIN
  vDBName := CAST(vDBName AS VARCHAR(100));
  v_label := CASE WHEN vDBName = 'All' THEN 'every' ELSE vDBName END || ' db';
  DELETE FROM ls_collate_rows WHERE label = v_label;
END;
$$ LANGUAGE plpgsql;
