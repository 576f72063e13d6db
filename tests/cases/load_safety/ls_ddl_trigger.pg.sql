/* Not converted: a trigger on DDL or logon events; PostgreSQL's event triggers are another thing
CREATE TRIGGER ls_ddl_audit ON DATABASE FOR DDL_DATABASE_LEVEL_EVENTS AS
BEGIN
  / * keeps / * nested * / comments * /
  DELETE FROM ls_ddl_rows;
END */
 
CREATE OR REPLACE PROCEDURE ls_ddl_drop ( vid INT)
AS $$
BEGIN
  DELETE FROM ls_ddl_rows WHERE id = vid;
END;
$$ LANGUAGE plpgsql;
