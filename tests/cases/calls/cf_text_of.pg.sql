CREATE OR REPLACE  FUNCTION cf_text_of (vs VARCHAR(20))
RETURNS VARCHAR(30)
AS $$
BEGIN
  vs := CAST(vs AS VARCHAR(20));
  RETURN '[' || vs || ']';
END;
$$ LANGUAGE plpgsql;
