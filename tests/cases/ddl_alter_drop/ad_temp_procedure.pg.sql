CREATE OR REPLACE PROCEDURE pg_temp."#ad_bump" ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  vn := vn + 1;
END;
$$ LANGUAGE plpgsql;
