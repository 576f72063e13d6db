-- note: FOR XML PATH('Param'), ROOT('Params'), TYPE cast to NVARCHAR: an element per row holding an element per named column, a NULL one left out, text escaped; no row gives NULL, not an empty root
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fx_params; CREATE TABLE fx_params (proc_name VARCHAR(20), pos INT, name VARCHAR(20), val VARCHAR(20));
-- fixture: INSERT INTO fx_params VALUES ('p1', 2, 'b', NULL), ('p1', 1, 'a', '1'), ('p1', 3, 'c', 'x<y'), ('p2', 1, 'z', '9');
-- call: SELECT fx_params_doc('p1'), fx_params_doc('none') IS NULL;
-- result: <Params><Param><Name>a</Name><Value>1</Value></Param><Param><Name>b</Name></Param><Param><Name>c</Name><Value>x&lt;y</Value></Param></Params>|t
CREATE FUNCTION fx_params_doc(@proc VARCHAR(20)) RETURNS NVARCHAR(MAX) AS
BEGIN
  RETURN CAST((SELECT p.name AS Name, p.val AS Value
               FROM fx_params p
               WHERE p.proc_name = @proc
               ORDER BY p.pos
               FOR XML PATH('Param'), ROOT('Params'), TYPE) AS NVARCHAR(MAX))
END
