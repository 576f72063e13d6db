CREATE OR REPLACE PROCEDURE tp_share ( INOUT vtop VARCHAR(40) DEFAULT NULL, INOUT vmid INT DEFAULT NULL, INOUT vcounted INT DEFAULT NULL, INOUT vkept INT DEFAULT NULL,
  INOUT vties INT DEFAULT NULL, INOUT vchanged INT DEFAULT NULL) AS $$
  DECLARE v_n INT = 10;
  select_row RECORD;
BEGIN
  vtop := CAST(vtop AS VARCHAR(40));
  DELETE FROM tp_best;
  SELECT CAST(STRING_AGG(CAST(name AS VARCHAR), ',' ORDER BY total DESC NULLS LAST) AS VARCHAR(40)) INTO vtop
    FROM (SELECT name, total FROM tp_sale ORDER BY total DESC NULLS LAST LIMIT (SELECT CEIL(COUNT(*) * 10 / 100.0) FROM tp_sale)) AS t;
  FOR select_row IN SELECT trunc_for_int(total) AS c1 FROM tp_sale ORDER BY total NULLS FIRST LIMIT (SELECT CEIL(COUNT(*) * 50 / 100.0) FROM tp_sale) LOOP vmid := select_row.c1; END LOOP;
  vcounted := (SELECT COUNT(*) FROM (SELECT total FROM tp_sale WHERE total > 20 ORDER BY total NULLS FIRST LIMIT (SELECT CEIL(COUNT(*) * v_n / 100.0) FROM tp_sale WHERE total > 20)) AS s);
  INSERT INTO tp_best (name) SELECT name FROM tp_sale WHERE total < 100 ORDER BY total NULLS FIRST LIMIT (SELECT CEIL(COUNT(*) * 30 / 100.0) FROM tp_sale WHERE total < 100);
  vkept := (SELECT COUNT(*) FROM tp_best);
  SELECT COUNT(*) INTO vties FROM (SELECT name FROM tp_sale ORDER BY total / 30 DESC NULLS LAST FETCH FIRST (SELECT CEIL(COUNT(*) * 10 / 100.0) FROM tp_sale) ROWS WITH TIES) AS w;
  UPDATE tp_sale SET total = -total WHERE ctid IN (SELECT ctid FROM tp_sale WHERE total > 50 LIMIT (SELECT CEIL(COUNT(*) * 20 / 100.0) FROM tp_sale WHERE total > 50));
  vchanged := (SELECT COUNT(*) FROM tp_sale WHERE total < 0);
END;
$$ LANGUAGE plpgsql;
