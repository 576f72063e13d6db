CREATE OR REPLACE  FUNCTION r_eao_caller_total () RETURNS INT AS $$
BEGIN
  RETURN trunc_for_int((SELECT SUM(v) FROM r_eao_t));
END;
$$ LANGUAGE plpgsql;
