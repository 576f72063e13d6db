CREATE OR REPLACE  FUNCTION nf_isnull (vname VARCHAR(20), vqty INT) RETURNS VARCHAR(50) AS $$
  DECLARE v_label VARCHAR(50);
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  v_label := COALESCE(vname, 'none') || ': ';
  RETURN CAST(v_label || CAST(COALESCE(vqty, 0) AS VARCHAR(10)) AS VARCHAR(50));
END;
$$ LANGUAGE plpgsql;
 
