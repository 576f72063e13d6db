CREATE TABLE qtr_products (id INT, name VARCHAR(20));
CREATE OR REPLACE PROCEDURE qtr_pick ( vids TEXT, vcsv VARCHAR(100), INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL) AS $$
BEGIN
  vcsv := CAST(vcsv AS VARCHAR(100));
  OPEN cur FOR SELECT id FROM qtr_products WHERE id IN (SELECT CAST(value AS INT) FROM OPENJSON(vids)) ORDER BY id NULLS FIRST;
  OPEN cur2 FOR SELECT p.name FROM qtr_products p JOIN STRING_SPLIT(vcsv, ',') s ON CAST(s.value AS INT) = p.id ORDER BY p.id NULLS FIRST;
  OPEN cur3 FOR SELECT p.name FROM qtr_products AS p, STRING_SPLIT(vcsv, ',') AS s WHERE p.id = CAST(s.value AS INT) ORDER BY p.id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
