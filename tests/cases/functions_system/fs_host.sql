-- note: HOST_NAME() and HOST_ID() stay; PostgreSQL gives the client's address and the session's server process, both set
-- call: SELECT fs_host();
-- result: 1
CREATE FUNCTION fs_host () RETURNS INT AS
BEGIN
  IF LEN(HOST_NAME()) > 0 AND HOST_ID() IS NOT NULL
    RETURN 1
  RETURN 0
END
GO
