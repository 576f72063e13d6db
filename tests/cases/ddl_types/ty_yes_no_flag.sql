-- note: a parameter of a type over BIT takes BIT's rules: a default of 1, and a comparison with 1
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS ty_yes_no CASCADE;
-- needs: ty_yes_no
-- call: CALL ty_yes_no_flag(vresult => NULL);
-- call: CALL ty_yes_no_flag(FALSE, NULL);
-- result: on
-- result: off
CREATE PROCEDURE dbo.ty_yes_no_flag @Enabled dbo.ty_yes_no = 1, @Result varchar(10) OUTPUT
AS
BEGIN
  IF @Enabled = 1 SET @Result = 'on' ELSE SET @Result = 'off'
END
