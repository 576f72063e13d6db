CREATE OR REPLACE PROCEDURE ls_purge_one ( vid INT)
AS $$
BEGIN
  DELETE FROM ls_after_rows WHERE id = vid;
END;
/* Not converted: after the routine's END in its batch, T-SQL never runs this
EXEC dbo.ls_purge_one 1
DELETE FROM ls_after_rows */
$$ LANGUAGE plpgsql;
