-- note: FOR XML PATH('') without TYPE gives XML's text: & < > and a carriage return are written as entities (A&amp;B Ltd,C&lt;D&gt;,Plain), in the STUFF list and without it; with TYPE and .value('.') the text stays as stored; a delimiter that is itself escaped keeps STUFF cutting the escaped text
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fx_vendors;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO fx_vendors VALUES (1, 'A&B Ltd'), (2, 'C<D>'), (3, 'Plain'), (4, E'Two\r\nLines');
-- call: BEGIN;
-- call: CALL for_xml_path_entities(3, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: A&amp;B Ltd,C&lt;D&gt;,Plain|A&B Ltd,C<D>,Plain|[A&amp;B Ltd][C&lt;D&gt;][Plain]|Two&#x0D;|amp;A&amp;B Ltd&amp;C&lt;D&gt;&amp;Plain
CREATE TABLE fx_vendors (id INT, name VARCHAR(50))
GO
CREATE PROCEDURE for_xml_path_entities @last INT AS
BEGIN
  SELECT STUFF((SELECT ',' + name FROM fx_vendors WHERE id <= @last ORDER BY id FOR XML PATH('')), 1, 1, '') AS escaped,
    STUFF((SELECT ',' + name FROM fx_vendors WHERE id <= @last ORDER BY id FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)'), 1, 1, '') AS typed,
    (SELECT '[' + name + ']' FROM fx_vendors WHERE id <= @last ORDER BY id FOR XML PATH('')) AS bracketed,
    (SELECT LEFT(name, 4) FROM fx_vendors WHERE id = 4 FOR XML PATH('')) AS line,
    STUFF((SELECT '&' + name FROM fx_vendors WHERE id <= @last ORDER BY id FOR XML PATH('')), 1, 1, '') AS ampersands
END
