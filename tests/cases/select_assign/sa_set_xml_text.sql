-- note: SET @v = (query FOR XML PATH(''), TYPE).value('.', ...): the xml's text is the values joined in the query's order, in one string; two rows are no error here.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_sx;
-- fixture: CREATE TABLE sa_sx (k INT, cmd VARCHAR(20));
-- fixture: INSERT INTO sa_sx VALUES (2, 'b;'), (1, 'a;'), (3, 'c;');
-- call: SELECT sa_set_xml_text(1);
-- result: a;b;c;
CREATE FUNCTION sa_set_xml_text (@from INT) RETURNS NVARCHAR(MAX) AS
BEGIN
  DECLARE @cmd NVARCHAR(MAX)
  SET @cmd = (SELECT cmd FROM sa_sx WHERE k >= @from ORDER BY k FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)')
  RETURN @cmd
END
