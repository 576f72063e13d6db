CREATE OR REPLACE PROCEDURE fn_round_scale ( vrate DECIMAL(10,4), vv DECIMAL(10,4), vm NUMERIC(19,4), vd DECIMAL(10,2), vi INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vrate := CAST(vrate AS NUMERIC(10,4));
  vv := CAST(vv AS NUMERIC(10,4));
  vm := CAST(vm AS NUMERIC(19,4));
  vd := CAST(vd AS NUMERIC(10,2));
  OPEN cur FOR SELECT 'Rate: ' || CAST(TRUNC(ROUND(vrate, 2), 4) AS VARCHAR(20)) AS rate, TRUNC(ROUND(vv, 0), 4) AS whole, TRUNC(ROUND(vm, 2), 4) AS money,
    CAST(ROUND(TRUNC(ROUND(vm, 2), 4), 2) AS VARCHAR(20)) AS money_text, TRUNC(TRUNC(vrate, 2), 4) AS cut, TRUNC(SIGN(vd), 2) AS sign_decimal,
    SIGN(vi) AS sign_int, ROUND(vi, -1) AS tens;
END;
$$ LANGUAGE plpgsql;
