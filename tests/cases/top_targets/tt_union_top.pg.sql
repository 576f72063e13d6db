CREATE OR REPLACE PROCEDURE tt_union_top ( vn INT) AS $$
  DECLARE v_c INT;
BEGIN
  DELETE FROM tt_out;
  -- Any rows of each branch: only their number shows.
  INSERT INTO tt_out (k, x) (SELECT 1, a FROM tt_u LIMIT 2) UNION ALL (SELECT 1, b FROM tt_v LIMIT vn);
  -- Branches in parentheses with their own ORDER BY, then the whole query's.
  INSERT INTO tt_out (k, x)
    (SELECT 2, a FROM tt_u ORDER BY a DESC NULLS LAST LIMIT 1) UNION ALL (SELECT 2, b FROM tt_v ORDER BY b NULLS FIRST LIMIT 1) ORDER BY 2 NULLS FIRST;
  INSERT INTO tt_out (k, x)
    SELECT 3, COUNT(*) FROM ((SELECT a FROM tt_u LIMIT 2) UNION ALL (SELECT b FROM tt_v LIMIT 1)) d;
  INSERT INTO tt_out (k, x)
    SELECT 4, a FROM tt_u WHERE a IN ((SELECT a FROM tt_u ORDER BY a NULLS FIRST LIMIT 1) EXCEPT (SELECT b FROM tt_v ORDER BY b NULLS FIRST LIMIT 1));
  -- One row in all.
  v_c := (SELECT * FROM (SELECT trunc_for_int(a) FROM tt_u WHERE a > 3 LIMIT 1) s UNION ALL (SELECT b FROM tt_v WHERE b > 100 LIMIT 1));
  INSERT INTO tt_out (k, x) VALUES (5, v_c);
END;
$$ LANGUAGE plpgsql;
