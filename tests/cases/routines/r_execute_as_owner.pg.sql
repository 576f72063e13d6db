CREATE OR REPLACE  FUNCTION r_eao_total () RETURNS INT AS $$
BEGIN
  RETURN trunc_for_int((SELECT SUM(v) FROM r_eao_t));
END;
$$ LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp;
 
CREATE OR REPLACE PROCEDURE r_eao.r_eao_count ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  SELECT COUNT(*) INTO vn FROM r_eao_t;
END;
$$ LANGUAGE plpgsql SECURITY DEFINER SET search_path = r_eao, public, pg_temp;
