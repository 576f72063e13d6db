CREATE OR REPLACE PROCEDURE ls_purge_one ( vid INT)
AS $$
BEGIN
  DELETE FROM ls_after_rows WHERE id = vid;
END;
/* Not converted: after the routine's END in its batch, which SQL Server makes part of the routine; loading runs none of it
EXEC dbo.ls_purge_one 1
DELETE FROM ls_after_rows */
$$ LANGUAGE plpgsql;
