CREATE OR REPLACE PROCEDURE ad_temp_caller ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  vn := 1;
  CALL pg_temp."#ad_bump"(vn);
  CALL pg_temp."#ad_bump"(vn => vn);
  DROP PROCEDURE IF EXISTS ad_no_such_procedure;
END;
$$ LANGUAGE plpgsql;
