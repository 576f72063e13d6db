CREATE OR REPLACE  FUNCTION cf_text_args (vn INT)
RETURNS VARCHAR(100)
AS $$
  DECLARE v_amount DECIMAL(5,2) = 2.5;
BEGIN
  RETURN CAST(cf_text_of(CAST(vn AS VARCHAR)) || cf_text_of(CAST(v_amount AS VARCHAR)) || cf_text_of(CAST(5 AS VARCHAR)) AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
