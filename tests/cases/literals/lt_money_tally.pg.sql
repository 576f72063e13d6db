CREATE OR REPLACE  FUNCTION lt_money_tally (vn INT) RETURNS INT AS $body$
  DECLARE v_count INT; v_sum NUMERIC(19,4) = 0.0000;
BEGIN
  WITH e1(z) AS (SELECT z FROM (VALUES (0.0000),(0.0000),(0.0000),(0.0000),(0.0000)) v(z)),
  e2(z) AS (SELECT a.z FROM e1 a CROSS JOIN e1 b)
  SELECT COUNT(*), v_sum + SUM(z) INTO v_count, v_sum FROM (SELECT z FROM e2 LIMIT vn) t;
  v_sum := v_sum + 0.0000-1;
  RETURN v_count + v_sum;
END;
$body$ LANGUAGE plpgsql;
