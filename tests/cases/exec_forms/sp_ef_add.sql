-- note: A user procedure whose name starts with sp_: called like any other.
CREATE PROCEDURE sp_ef_add @step INT AS
BEGIN
  UPDATE ef_log SET a += @step WHERE a = 2
END
GO
