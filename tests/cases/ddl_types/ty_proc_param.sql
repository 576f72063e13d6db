-- note: a procedure joins its table-valued parameter to a table, and reads it unnamed in a subquery
-- fixture: SET client_min_messages = warning;
-- fixture: DO $$ BEGIN CREATE TYPE ty_proc_ids AS (id INT); EXCEPTION WHEN duplicate_object THEN NULL; END $$;
-- fixture: DROP TABLE IF EXISTS ty_proc_t;
-- fixture: CREATE TABLE ty_proc_t (id INT, amount INT); INSERT INTO ty_proc_t VALUES (1, 10), (2, 20), (3, 40);
-- call: CALL ty_proc_param(ARRAY[ROW(1)::ty_proc_ids, ROW(3)::ty_proc_ids], NULL);
-- result: 50
CREATE PROCEDURE ty_proc_param @ids ty_proc_ids READONLY, @total INT OUTPUT
AS
BEGIN
  SELECT @total = SUM(t.amount) FROM ty_proc_t t JOIN @ids i ON i.id = t.id
  SELECT @total = @total + (SELECT COUNT(*) FROM @ids WHERE id > 100)
END
GO
