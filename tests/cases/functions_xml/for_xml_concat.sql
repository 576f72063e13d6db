-- note: FOR XML PATH('') without STUFF joins the items as written; rows whose items are all NULL give an empty string, no row gives NULL
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fx_parts; CREATE TABLE fx_parts (id INT, grp INT, code VARCHAR(10)); INSERT INTO fx_parts VALUES (1, 1, 'p'), (2, 1, NULL), (3, 1, 'q'), (4, 2, NULL);
-- call: SELECT fx_codes(1);
-- call: SELECT '[' || fx_codes(2) || ']';
-- call: SELECT coalesce(fx_codes(5), 'none');
-- result: q;p;
-- result: []
-- result: none
CREATE FUNCTION fx_codes(@grp INT) RETURNS VARCHAR(100) AS
BEGIN
  RETURN (SELECT code + ';' FROM fx_parts WHERE grp = @grp ORDER BY id DESC FOR XML PATH(''))
END
