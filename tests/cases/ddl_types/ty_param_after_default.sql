-- note: a procedure's table-valued parameter after a parameter with a default takes a default of its own after its array type; called without it, it reads as an empty table.
-- fixture: DO $$ BEGIN CREATE TYPE ty_pad_ids AS (id INT); EXCEPTION WHEN duplicate_object THEN NULL; END $$;
-- call: CALL ty_param_after_default(2, ARRAY[ROW(5)::ty_pad_ids, ROW(7)::ty_pad_ids, ROW(9)::ty_pad_ids], FALSE, NULL);
-- call: CALL ty_param_after_default(3, ARRAY[ROW(5)::ty_pad_ids, ROW(7)::ty_pad_ids, ROW(9)::ty_pad_ids], TRUE, NULL);
-- call: CALL ty_param_after_default(vtotal => NULL);
-- result: 12
-- result: -21
-- result: 0
CREATE PROCEDURE ty_param_after_default @Top int = 10, @Ids dbo.ty_pad_ids READONLY, @Negate bit = 0, @total INT = NULL OUTPUT
AS
BEGIN
  SELECT @total = ISNULL(SUM(id), 0) FROM (SELECT TOP (@Top) id FROM @Ids ORDER BY id) AS t
  IF @Negate = 1 SET @total = -@total
END
GO
