-- note: OUTPUT ... INTO with NULL and string literals among its items, into DATETIME, INT and VARCHAR columns, from UPDATE, INSERT, DELETE and an UPDATE that sets a variable too: the literals take their columns' types.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS out_lit_stock, out_lit_line;
-- fixture: CREATE TABLE out_lit_stock (id INT, qty INT); INSERT INTO out_lit_stock VALUES (1, 10), (2, 20);
-- fixture: CREATE TABLE out_lit_line (id INT, shipped TIMESTAMP(3), qty INT, note VARCHAR(10), cnt INT);
-- call: CALL out_literals(3, NULL);
-- call: SELECT string_agg(id || ':' || coalesce(shipped::text, '-') || ':' || qty || ':' || coalesce(note, '-') || ':' || coalesce(cnt::text, '-'), ',' ORDER BY id, qty) FROM out_lit_line;
-- result: 30
-- result: 1:-:7:taken:-,2:-:20:gone:-,3:2020-01-31 00:00:00:30:new:7,3:2021-02-28 00:00:00:31:-:-
CREATE PROCEDURE out_literals @n INT, @old INT OUTPUT AS
BEGIN
  UPDATE dbo.out_lit_stock SET qty = qty - @n
    OUTPUT inserted.id, NULL, inserted.qty, 'taken', NULL INTO dbo.out_lit_line (id, shipped, qty, note, cnt)
    WHERE id = 1
  INSERT INTO dbo.out_lit_stock (id, qty) OUTPUT inserted.id, '2020-01-31', inserted.qty, N'new', 7 INTO dbo.out_lit_line VALUES (3, 30)
  DELETE FROM dbo.out_lit_stock OUTPUT deleted.id, NULL, deleted.qty, 'gone', NULL INTO out_lit_line WHERE id = 2
  UPDATE dbo.out_lit_stock SET @old = qty, qty = qty + 1
    OUTPUT inserted.id, '20210228', inserted.qty, NULL, NULL INTO out_lit_line WHERE id = 3
END
