-- note: without BEGIN, BEGIN comes after the declarations
-- call: CALL pp_declare_no_begin();
CREATE PROCEDURE pp_declare_no_begin AS
DECLARE @a INT
SET @a = 1
GO
