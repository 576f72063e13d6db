-- note: a procedure named "dbo"."pp_quoted_schema" is created in the default schema.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pp_qs_t;
-- fixture: CREATE TABLE pp_qs_t (n INT);
-- call: CALL pp_quoted_schema(4);
-- call: SELECT n, (SELECT count(*) FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace WHERE p.proname = 'pp_quoted_schema' AND s.nspname = 'public') FROM pp_qs_t;
-- result: 4|1
CREATE PROCEDURE "dbo"."pp_quoted_schema" @n INT AS
BEGIN
  INSERT INTO pp_qs_t (n) VALUES (@n)
END
