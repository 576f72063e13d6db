-- note: TOP n with FOR JSON limits the rows the array holds, in the query's order; a LIMIT after the aggregate would limit nothing.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fj_t;
-- fixture: CREATE TABLE fj_t (id INT, name VARCHAR(10));
-- fixture: INSERT INTO fj_t VALUES (3, 'c'), (1, 'a'), (2, NULL), (-1, 'z');
-- call: BEGIN;
-- call: CALL fj_top(2, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: {"rows":[{"Id":3,"name":"c"},{"Id":2}]}
CREATE PROCEDURE fj_top @n INT AS
BEGIN
  SELECT TOP (@n) x.id AS [Id], x.name FROM fj_t AS x WHERE x.id > 0 ORDER BY x.id DESC FOR JSON PATH, ROOT('rows')
END
