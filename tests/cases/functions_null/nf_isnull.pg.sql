CREATE OR REPLACE  FUNCTION nf_isnull (vname VARCHAR(20), vqty INT) RETURNS VARCHAR(50) AS $$
  DECLARE v_label VARCHAR(50);
BEGIN
  v_label := COALESCE(vname, 'none') || ': ';
  RETURN v_label || CAST(COALESCE(vqty, 0) AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
 
