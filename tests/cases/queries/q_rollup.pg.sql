CREATE OR REPLACE PROCEDURE q_rollup ( INOUT vrollup INT DEFAULT NULL, INOUT vcube INT DEFAULT NULL) AS $$
BEGIN
  SELECT COUNT(*) INTO vrollup FROM (SELECT a, b, SUM(c) AS s FROM q_rollup_t GROUP BY ROLLUP (a, b)) x;
  SELECT COUNT(*) INTO vcube FROM (SELECT a, b, SUM(c) AS s FROM q_rollup_t GROUP BY CUBE (a, b)) y;
END;
$$ LANGUAGE plpgsql;
