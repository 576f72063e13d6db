CREATE OR REPLACE PROCEDURE fl_case ( va INT) AS $$
  DECLARE v_s VARCHAR(10);
BEGIN
  v_s := CASE WHEN va > 0 THEN 'pos' WHEN va < 0 THEN 'neg' ELSE 'zero' END;
  IF v_s = 'pos' THEN va := CASE va WHEN 1 THEN 10 ELSE va END;
  END IF;
END;
$$ LANGUAGE plpgsql;
