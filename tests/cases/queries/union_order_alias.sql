-- note: UNION ... ORDER BY a.name, the first query's alias, sorts by that output column; the forum's list comes back sorted by name.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS uoa_forum; DROP TABLE IF EXISTS uoa_category; CREATE TABLE uoa_forum (id INT, name VARCHAR(20)); CREATE TABLE uoa_category (id INT, name VARCHAR(20)); INSERT INTO uoa_forum VALUES (1, 'delta'), (2, 'alpha'); INSERT INTO uoa_category VALUES (3, 'charlie'), (4, 'bravo');
-- call: BEGIN;
-- call: CALL uoa_list(NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 2|alpha
-- result: 4|bravo
-- result: 3|charlie
-- result: 1|delta
CREATE PROCEDURE uoa_list AS
BEGIN
  SELECT a.id, a.name FROM uoa_forum a
  UNION
  SELECT c.id, c.name FROM uoa_category c
  ORDER BY a.name
END
