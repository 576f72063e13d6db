CREATE OR REPLACE  FUNCTION ex_minus_parenthesis (va INT, vd DATE) RETURNS VARCHAR(60) AS $$
  DECLARE v_x INT; v_sign VARCHAR(3) = 'neg';
BEGIN
  v_x := (-(va));
  IF (-(va)) > 0 THEN v_sign := 'pos';
  END IF;
  RETURN CAST(v_x AS VARCHAR(12)) || '|' || v_sign || '|' || LEFT(TO_CHAR (CAST(vd + INTERVAL '1 day' * (-((DATE_PART('dow', vd) + 1)::INT - 1)) AS DATE), 'YYYY-MM-DD HH24:MI:SS'), 10);
END;
$$ LANGUAGE plpgsql;
