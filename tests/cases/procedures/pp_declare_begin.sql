-- note: BEGIN moves behind the declarations
-- call: CALL pp_declare_begin();
CREATE PROCEDURE pp_declare_begin AS
BEGIN
  DECLARE @a INT;
  SET @a = 1;
END
GO
