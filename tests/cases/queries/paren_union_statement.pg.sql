CREATE OR REPLACE PROCEDURE pus_list ( vn INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR (SELECT COUNT(*) FROM pus_a) UNION ALL (SELECT COUNT(*) FROM pus_b);
  vn := vn + 1;
  OPEN cur2 FOR (SELECT a.id, a.name FROM pus_a a WHERE a.id > vn) UNION (SELECT b.id, b.name FROM pus_b b) ORDER BY 1 NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
