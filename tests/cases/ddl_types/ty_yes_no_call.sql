-- note: calls give 0 and 1 to a parameter of a type over BIT, and a variable of that type is set to 0 and compared with 0
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS ty_yes_no CASCADE;
-- needs: ty_yes_no ty_yes_no_flag
-- call: CALL ty_yes_no_call(NULL);
-- result: off,on,on,t
CREATE PROCEDURE dbo.ty_yes_no_call @Out varchar(40) OUTPUT
AS
BEGIN
  DECLARE @a varchar(10), @b varchar(10), @c varchar(10), @flag dbo.ty_yes_no
  EXEC dbo.ty_yes_no_flag 0, @a OUTPUT
  EXEC dbo.ty_yes_no_flag 1, @b OUTPUT
  EXEC dbo.ty_yes_no_flag @Result = @c OUTPUT
  SET @flag = 0
  SET @Out = @a + ',' + @b + ',' + @c + ',' + CASE WHEN @flag = 0 THEN 't' ELSE 'f' END
END
