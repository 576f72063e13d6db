-- note: a table variable of a table type passed to a procedure's table-valued parameter, by position and by name: the callee reads the variable's rows as they are at the call.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TYPE IF EXISTS ty_pass_rows CASCADE;
-- needs: ty_pass_callee
-- call: SET client_min_messages = warning;
-- call: CALL ty_pass_table_variable(NULL);
-- result: 7|16
CREATE PROCEDURE ty_pass_table_variable @out VARCHAR(20) OUTPUT AS
BEGIN
  DECLARE @r dbo.ty_pass_rows;
  DECLARE @first INT, @second INT;
  INSERT INTO @r (id, qty) VALUES (1, 3), (2, 2);
  EXEC dbo.ty_pass_callee @r, @first OUTPUT;
  INSERT INTO @r (id, qty) VALUES (3, 3);
  EXEC dbo.ty_pass_callee @rows = @r, @total = @second OUTPUT;
  SET @out = CAST(@first AS VARCHAR(10)) + '|' + CAST(@second AS VARCHAR(10));
END
