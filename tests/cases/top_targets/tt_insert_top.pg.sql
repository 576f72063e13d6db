CREATE OR REPLACE PROCEDURE tt_insert_top ( vn INT) AS $$
BEGIN
  INSERT INTO tt_it_dst (k, a, b) SELECT 'q', a, b FROM tt_it_src ORDER BY a NULLS FIRST LIMIT 3;
  INSERT INTO tt_it_dst SELECT * FROM (SELECT 'tt', a, b FROM tt_it_src ORDER BY a DESC NULLS LAST LIMIT 4) AS insert_top LIMIT 5;
  INSERT INTO tt_it_dst (k, a, b) SELECT 'u', a, b FROM tt_it_src UNION ALL SELECT 'u', b, a FROM tt_it_src LIMIT vn;
  INSERT INTO tt_it_dst VALUES ('v1', 1, 2);
  INSERT INTO tt_it_dst (k, a, b) VALUES ('vn', 1, 2), ('vn', 3, 4), ('vn', 5, 6) LIMIT vn;
END;
$$ LANGUAGE plpgsql;
