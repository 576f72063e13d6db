-- note: Nested BEGIN ... END.
CREATE PROCEDURE r_nested AS
BEGIN
  DECLARE @a INT
  BEGIN
    SET @a = 1;
    BEGIN
      SET @a = 2
    END;
  END;
END
GO
