CREATE OR REPLACE PROCEDURE pc_code ( vid INT, INOUT vcode VARCHAR(16) DEFAULT NULL, INOUT vn INT = 3) AS $$
DECLARE select_row RECORD;
BEGIN
  vcode := CAST(vcode AS VARCHAR(16));
  FOR select_row IN SELECT CAST(name AS VARCHAR(16)) AS c1 FROM pc_items WHERE id = vid LOOP vcode := select_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
