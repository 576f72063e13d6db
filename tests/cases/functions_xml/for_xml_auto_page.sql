-- note: FOR XML AUTO of one table: an element per row named by the table's alias, the columns as attributes in the select list's order, a NULL one left out; TOP with ORDER BY takes the newest rows of the application
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fx_error_log; CREATE TABLE fx_error_log (error_id INT, app VARCHAR(20), msg VARCHAR(40), logged_at TIMESTAMP(3));
-- fixture: INSERT INTO fx_error_log VALUES (1, 'web', 'a < b', '2024-01-31 10:00:00'), (2, 'web', NULL, '2024-02-29 23:59:59'), (3, 'web', 'x "q" & y', '2024-03-01 00:00:00'), (4, 'api', 'other', '2024-03-02 00:00:00');
-- call: BEGIN;
-- call: CALL fx_errors_page('web', 2, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: <error errorId="3" application="web" message="x &quot;q&quot; &amp; y" time="2024-03-01T00:00:00Z"/><error errorId="2" application="web" time="2024-02-29T23:59:59Z"/>
CREATE PROCEDURE fx_errors_page @app VARCHAR(20), @page_size INT AS
BEGIN
  SELECT TOP (@page_size) errorId = error.error_id, application = error.app, message = error.msg,
         time = CONVERT(VARCHAR(50), error.logged_at, 126) + 'Z'
  FROM fx_error_log error
  WHERE error.app = @app
  ORDER BY error.logged_at DESC
  FOR XML AUTO
END
