-- note: UPPER, LOWER and TRIM of columns joined with "+"
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fl_people;
-- fixture: CREATE TABLE fl_people (id INT, fname VARCHAR(20), lname VARCHAR(20), code VARCHAR(60));
-- fixture: INSERT INTO fl_people VALUES (1, ' Ann ', 'Lee', NULL), (2, 'bo', 'KIM', NULL);
-- call: CALL fl_case();
-- call: SELECT string_agg(code, ',' ORDER BY id) FROM fl_people;
-- result: ANNlee,BOkim
CREATE PROCEDURE fl_case AS
BEGIN
  UPDATE fl_people SET code = UPPER(TRIM(fname)) + LOWER(lname)
END
GO
