-- note: ALTER with the name on the next line, as scripts that create a stub first write it
-- call: CALL r_alter_next_line(2);
ALTER PROCEDURE
    dbo.r_alter_next_line
(
    @a int = 1
)
AS
BEGIN
    SET NOCOUNT ON;
    SET @a = @a + 1;
END;
GO
