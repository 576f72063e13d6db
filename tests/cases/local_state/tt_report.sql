-- note: a reporting procedure's result set reads a temporary table it then drops; the caller fetches it, twice.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS lv_src;
-- fixture: CREATE TABLE lv_src (id INT, name VARCHAR(10));
-- fixture: INSERT INTO lv_src VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: SET client_min_messages = warning;
-- call: BEGIN; CALL lv_report(1, 'r1'); FETCH ALL FROM r1; COMMIT;
-- call: BEGIN; CALL lv_report(2, 'r2'); FETCH ALL FROM r2; COMMIT;
-- result: r1
-- result: 2|b
-- result: 3|c
-- result: r2
-- result: 3|c
CREATE PROCEDURE lv_report @min INT AS
BEGIN
  SELECT id, name INTO #r FROM lv_src WHERE id > @min
  SELECT id, name FROM #r ORDER BY id
  DROP TABLE #r
END
