-- note: CREATE TABLE #t in a procedure; a second call in the session finds no table left over.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_src;
-- fixture: CREATE TABLE tt_src (id INT, name VARCHAR(20));
-- fixture: INSERT INTO tt_src VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: SET client_min_messages = warning;
-- call: CALL tt_create_table(0);
-- call: CALL tt_create_table(0);
-- result: 2
-- result: 2
CREATE PROCEDURE tt_create_table @n INT OUTPUT AS
BEGIN
  CREATE TABLE #Items (id INT, name VARCHAR(20))
  INSERT INTO #Items (id, name) SELECT id, name FROM tt_src WHERE id > 1
  SELECT @n = COUNT(*) FROM #items WHERE #Items.name IS NOT NULL
END
