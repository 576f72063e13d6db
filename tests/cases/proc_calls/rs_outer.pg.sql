CREATE OR REPLACE PROCEDURE pc_outer_rows ( vmin INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  INSERT INTO pc_log (msg) VALUES ('outer');
  OPEN cur FOR SELECT msg FROM pc_log;
  CALL pc_inner_rows(vmin, cur => cur2);
END;
$$ LANGUAGE plpgsql;
