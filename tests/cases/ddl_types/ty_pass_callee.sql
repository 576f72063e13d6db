-- note: the callee of ty_pass_table_variable: a table-valued parameter summed.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TYPE IF EXISTS ty_pass_rows CASCADE;
CREATE TYPE dbo.ty_pass_rows AS TABLE (id INT, qty INT)
GO
CREATE PROCEDURE ty_pass_callee @rows dbo.ty_pass_rows READONLY, @total INT OUTPUT AS
BEGIN
  SELECT @total = SUM(id * qty) FROM @rows
END
GO
