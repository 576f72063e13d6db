CREATE OR REPLACE PROCEDURE pc_code ( vid INT, INOUT vcode VARCHAR(16), INOUT vn INT = 3) AS $$
BEGIN
  SELECT CAST(name AS VARCHAR(16)) INTO vcode FROM pc_items WHERE id = vid;
END;
$$ LANGUAGE plpgsql;
