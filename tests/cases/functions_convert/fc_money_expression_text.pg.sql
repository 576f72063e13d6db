CREATE TABLE fc_met_lines (id INT, price NUMERIC(19,4), qty INT);
CREATE OR REPLACE PROCEDURE fc_money_expression_text ( vprice NUMERIC(19,4), vqty INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vprice := CAST(vprice AS NUMERIC(19,4));
  OPEN cur FOR SELECT 'Total: ' || CAST(ROUND(vprice * vqty, 2) AS VARCHAR(20)) AS total, CAST(TO_CHAR(l.price * vqty, 'FM999,999,999,999,990.00') AS VARCHAR(20)) AS grouped,
    CAST(ROUND(l.price * l.qty, 4) AS VARCHAR(20)) AS four, CONCAT('Net ', ROUND(vprice * (vqty + 3), 2)) AS net,
    CAST(ROUND(l.price, 2) AS VARCHAR(20)) AS line_price, CAST(TO_CHAR(price * qty, 'FM999,999,999,999,990.00') AS VARCHAR(20)) AS line_total
  FROM fc_met_lines l;
END;
$$ LANGUAGE plpgsql;
