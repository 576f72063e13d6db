CREATE OR REPLACE PROCEDURE fc_int_unknown ( INOUT vout VARCHAR(40) DEFAULT NULL) AS $$
BEGIN
  vout := CAST(vout AS VARCHAR(40));
  vout := CAST((SELECT CAST(trunc_for_int(amount) AS INT) FROM fc_iu_items WHERE id = 1) AS VARCHAR(5)) || ','
    || CAST((SELECT CAST(trunc_for_int(amount) AS INT) FROM fc_iu_items WHERE id = 2) AS VARCHAR(5)) || ','
    || CAST((SELECT SUM(CAST(trunc_for_int(flag) AS INT)) FROM fc_iu_items) AS VARCHAR(5)) || ','
    || CAST((SELECT SUM(CAST(trunc_for_int(code) AS INT)) FROM fc_iu_items) AS VARCHAR(5));
END;
$$ LANGUAGE plpgsql;
