-- note: SYSNAME parameters and variables.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS cur_items (id INT, name VARCHAR(50));
CREATE PROCEDURE cur_sysname @schema SYSNAME, @table sysname = N'x' AS
BEGIN
  DECLARE @full [sysname]
  SET @full = @schema + '.' + @table
END
