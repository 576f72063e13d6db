-- note: a document built with the XML publishing functions, serialized, parsed again and serialized
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS xml_people; CREATE TABLE xml_people (id INT, name VARCHAR(20)); INSERT INTO xml_people VALUES (2, 'Bo'), (1, 'Al');
-- call: SELECT xml_people_doc('staff');
-- result: <staff count="2"><person><id>1</id><name>Al</name></person><person><id>2</id><name>Bo</name></person></staff>
CREATE FUNCTION xml_people_doc(@kind VARCHAR(20)) RETURNS NVARCHAR(MAX) AS
BEGIN
  DECLARE @doc NVARCHAR(MAX)
  SELECT @doc = XMLSERIALIZE(CONTENT XMLELEMENT(NAME staff, XMLATTRIBUTES(COUNT(*) AS count),
                  XMLAGG(XMLELEMENT(NAME person, XMLFOREST(id AS id, name AS name)) ORDER BY id)) AS NVARCHAR(MAX)) FROM xml_people
  SET @doc = XMLSERIALIZE(DOCUMENT XMLPARSE(DOCUMENT REPLACE(@doc, 'staff', @kind)) AS NVARCHAR(MAX))
  RETURN @doc
END
