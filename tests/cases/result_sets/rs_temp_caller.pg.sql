CREATE OR REPLACE PROCEDURE rs_temp_caller(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  CALL rs_temp_twice(1, cur => cur);
  CALL rs_temp_twice(2, cur => cur2);
END;
$$ LANGUAGE plpgsql;
