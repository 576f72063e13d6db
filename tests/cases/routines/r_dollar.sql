-- note: A string holding the quote marks.
CREATE PROCEDURE r_dollar AS
BEGIN
  DECLARE @s VARCHAR(20)
  SET @s = '$$ and $body$'
END
