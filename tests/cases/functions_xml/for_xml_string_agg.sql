-- note: STUFF((SELECT ',' + x ... ORDER BY ... FOR XML PATH('')), 1, 1, '') builds a comma list in ORDER BY order; no row gives NULL; the TYPE form keeps & as it is
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fx_people; CREATE TABLE fx_people (id INT, kind INT, name VARCHAR(20)); INSERT INTO fx_people VALUES (1, 1, 'b'), (2, 1, 'c'), (3, 1, 'a'), (4, 2, NULL), (5, 3, 'x&y'), (6, 3, 'z');
-- call: SELECT fx_names(1);
-- call: SELECT coalesce(fx_names(9), 'none');
-- call: SELECT coalesce(fx_names(2), 'none');
-- call: SELECT fx_names(3);
-- result: a,b,c
-- result: none
-- result: none
-- result: x&y;z
CREATE FUNCTION fx_names(@kind INT) RETURNS NVARCHAR(200) AS
BEGIN
  DECLARE @list NVARCHAR(200)
  IF @kind = 3
    SET @list = STUFF((SELECT N';' + name FROM fx_people WHERE kind = @kind ORDER BY id
                       FOR XML PATH(''), TYPE).value('.', 'nvarchar(max)'), 1, 1, N'')
  ELSE
    SET @list = STUFF((SELECT ',' + name FROM fx_people WHERE kind = @kind ORDER BY name FOR XML PATH('')), 1, 1, '')
  RETURN @list
END
