-- note: LTRIM and RTRIM of columns joined with "+"
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fl_names;
-- fixture: CREATE TABLE fl_names (id INT, fname VARCHAR(20), lname VARCHAR(20), tag VARCHAR(60));
-- fixture: INSERT INTO fl_names VALUES (1, '  ann ', ' lee  ', NULL), (2, 'bo', NULL, NULL);
-- call: CALL fl_trim();
-- call: SELECT string_agg(COALESCE('[' || tag || ']', '-'), ',' ORDER BY id) FROM fl_names;
-- result: [ann  lee],-
CREATE PROCEDURE fl_trim AS
BEGIN
  UPDATE fl_names SET tag = LTRIM(fname) + RTRIM(lname)
END
GO
