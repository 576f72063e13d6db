CREATE OR REPLACE PROCEDURE ie_passed_on ( vmin INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  CALL ie_rows(vmin, cur => cur);
END;
$$ LANGUAGE plpgsql;
