CREATE OR REPLACE PROCEDURE fx_errors_page ( vapp VARCHAR(20), vpage_size INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vapp := CAST(vapp AS VARCHAR(20));
  OPEN cur FOR SELECT CAST(xmlagg(xmlelement(name "error", xmlattributes(error.error_id AS "errorId", error.app AS "application", error.msg AS "message",
         REPLACE(TO_CHAR (error.logged_at, 'YYYY-MM-DD"T"HH24:MI:SS.MS'), '.000', '') || 'Z' AS "time")) ORDER BY error.logged_at DESC NULLS LAST) AS TEXT)
  FROM (SELECT * FROM fx_error_log error
  WHERE error.app = vapp
  ORDER BY error.logged_at DESC NULLS LAST LIMIT vpage_size) AS error;
END;
$$ LANGUAGE plpgsql;
