-- note: a table-valued parameter joined in UPDATE ... FROM and in DELETE ... FROM, with and without AS: only the rows it names change.
-- fixture: SET client_min_messages = warning;
-- fixture: DO $$ BEGIN CREATE TYPE ty_pud_ids AS (id INT); EXCEPTION WHEN duplicate_object THEN NULL; END $$;
-- fixture: DROP TABLE IF EXISTS ty_pud_timers; DROP TABLE IF EXISTS ty_pud_jobs;
-- fixture: CREATE TABLE ty_pud_timers (id INT, due INT); CREATE TABLE ty_pud_jobs (id INT, name VARCHAR(10));
-- call: INSERT INTO ty_pud_timers VALUES (1, 0), (2, 0), (3, 0), (4, 0); INSERT INTO ty_pud_jobs VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd');
-- call: CALL ty_param_update_delete(ARRAY[ROW(1)::ty_pud_ids, ROW(3)::ty_pud_ids, ROW(3)::ty_pud_ids], 7);
-- call: SELECT string_agg(id || ':' || due, ',' ORDER BY id) FROM ty_pud_timers;
-- call: SELECT string_agg(name, ',' ORDER BY id) FROM ty_pud_jobs;
-- result: 1:7,2:0,3:7,4:0
-- result: d
CREATE PROCEDURE ty_param_update_delete @Ids ty_pud_ids READONLY, @Due INT AS
BEGIN
  SET NOCOUNT ON;
  UPDATE t SET due = @Due FROM dbo.ty_pud_timers t JOIN @Ids i ON i.id = t.id;
  DELETE j FROM dbo.ty_pud_jobs j INNER JOIN @Ids AS i ON i.id = j.id;
  DELETE j FROM dbo.ty_pud_jobs j JOIN @Ids i ON i.id = j.id + 1;
END
