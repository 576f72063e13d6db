CREATE OR REPLACE PROCEDURE q_joins ( vid INT) AS $$
  DECLARE v_total DECIMAL(18,2);
BEGIN
  SELECT SUM(l.qty * l.price) INTO v_total
  FROM t1 a INNER JOIN t2 b ON a.id = b.id
  JOIN lines l ON l.order_id = b.id
  LEFT OUTER JOIN extra x ON x.id = l.id
  WHERE a.id = vid AND x.id IS NULL;
END;
$$ LANGUAGE plpgsql;
