CREATE OR REPLACE PROCEDURE pc_exec_first ( vmin INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL) AS $$
BEGIN
  CALL pc_inner_rows(vmin, cur => cur);
  OPEN cur2 FOR SELECT 'links' AS msg;
  CALL pc_inner_rows(vmin => 1, cur => cur3);
END;
$$ LANGUAGE plpgsql;
