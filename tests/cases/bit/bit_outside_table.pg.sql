CREATE OR REPLACE PROCEDURE bit_outside_table ( INOUT vplain INT DEFAULT NULL, INOUT vchilled INT DEFAULT NULL) AS $$
BEGIN
  SELECT COUNT(*) INTO vplain FROM bit_ot_stock si WHERE si.is_chiller = 0;
  vchilled := (SELECT SUM(CASE WHEN s2.is_chiller <> 0 THEN 1 ELSE 0 END) FROM bit_ot_stock s2);
END;
$$ LANGUAGE plpgsql;
