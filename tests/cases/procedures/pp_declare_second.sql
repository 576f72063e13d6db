-- note: a second DECLARE loses its keyword
-- call: CALL pp_declare_second();
CREATE PROCEDURE pp_declare_second AS
BEGIN
  DECLARE @a INT = 1
  DECLARE @c INT
  SET @c = @a
END
GO
