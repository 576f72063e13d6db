-- note: a table-valued parameter is an array of its composite type, read through unnest
-- fixture: DO $$ BEGIN CREATE TYPE ty_sum_lines AS (id INT, qty INT, name VARCHAR(20)); EXCEPTION WHEN duplicate_object THEN NULL; END $$;
-- call: SELECT ty_sum_param(ARRAY[ROW(1, 2, 'a')::ty_sum_lines, ROW(2, 5, 'b')::ty_sum_lines, ROW(3, 4, 'c')::ty_sum_lines], 1);
-- result: 9
CREATE FUNCTION ty_sum_param (@lines dbo.ty_sum_lines READONLY, @min_id INT) RETURNS INT
AS
BEGIN
  DECLARE @total INT
  SELECT @total = SUM(l.qty) FROM @lines l WHERE l.id > @min_id
  RETURN @total
END
GO
