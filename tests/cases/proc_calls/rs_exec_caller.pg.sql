CREATE OR REPLACE PROCEDURE pc_exec_caller(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL, INOUT cur4 refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT 'head' AS msg;
  CALL pc_exec_first(2, cur => cur2, cur2 => cur3, cur3 => cur4);
END;
$$ LANGUAGE plpgsql;
