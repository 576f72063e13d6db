-- note: (SELECT ...) UNION (SELECT ...) starts a statement of its own, after one without ";" too: the SELECT assignment before it runs first, and UNION drops the repeated row.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS pus_a; DROP TABLE IF EXISTS pus_b; CREATE TABLE pus_a (id INT, name VARCHAR(10)); CREATE TABLE pus_b (id INT, name VARCHAR(10)); INSERT INTO pus_a VALUES (1, 'one'), (2, 'two'), (3, 'three'); INSERT INTO pus_b VALUES (3, 'three'), (4, 'four');
-- call: BEGIN;
-- call: CALL pus_list(1);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 3
-- result: 2
-- result: 3|three
-- result: 4|four
CREATE PROCEDURE pus_list @n INT AS
BEGIN
  SET NOCOUNT ON
  (SELECT COUNT(*) FROM pus_a) UNION ALL (SELECT COUNT(*) FROM pus_b)
  SELECT @n = @n + 1
  (SELECT a.id, a.name FROM pus_a a WHERE a.id > @n) UNION (SELECT b.id, b.name FROM pus_b b) ORDER BY 1
END
