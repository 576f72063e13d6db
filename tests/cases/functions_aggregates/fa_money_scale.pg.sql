CREATE TABLE fa_payments (id INT, amount NUMERIC(19,4));
CREATE OR REPLACE PROCEDURE fa_money_scale ( vm NUMERIC(19,4), vrate NUMERIC(10,4), INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vm := CAST(vm AS NUMERIC(19,4));
  vrate := CAST(vrate AS NUMERIC(10,4));
  OPEN cur FOR SELECT TRUNC(AVG(amount), 4) AS average, decimal_quotient(SUM(amount), 3, 4) AS third, decimal_quotient(vm, 3, 4) AS part, decimal_quotient(-vm, 3, 4) AS negative,
    decimal_quotient(vm, vrate, 4) AS per_rate, ROUND(vrate * vrate, 4) AS squared
  FROM fa_payments;
END;
$$ LANGUAGE plpgsql;
