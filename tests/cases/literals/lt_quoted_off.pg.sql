/* SET QUOTED_IDENTIFIER OFF */
 
CREATE OR REPLACE  FUNCTION lt_quoted_off (vn VARCHAR(20)) RETURNS VARCHAR(40) AS $$
BEGIN
  vn := CAST(vn AS VARCHAR(20));
  IF vn = 'admin' THEN RETURN 'it''s "root"';
  END IF;
  RETURN 'other';
END;
$$ LANGUAGE plpgsql;
