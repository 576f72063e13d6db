-- note: WITH EXECUTE AS OWNER or SELF runs as the routine's owner: a role granted only EXECUTE reads a table it may not read itself, and its own temporary table of that name does not hide the table (pg_temp last); EXECUTE AS CALLER runs as the caller
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE SCHEMA IF NOT EXISTS r_eao;
-- fixture: DROP TABLE IF EXISTS r_eao_t;
-- fixture: CREATE TABLE r_eao_t (v INT);
-- fixture: INSERT INTO r_eao_t VALUES (1), (2);
-- fixture: DO $$ BEGIN CREATE ROLE r_eao_web NOLOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$;
-- fixture: GRANT USAGE ON SCHEMA r_eao TO r_eao_web;
-- needs: r_execute_as_caller
-- call: REVOKE ALL ON FUNCTION r_eao_total() FROM PUBLIC;
-- call: GRANT EXECUTE ON FUNCTION r_eao_total() TO r_eao_web;
-- call: SET ROLE r_eao_web;
-- call: CREATE TEMPORARY TABLE r_eao_t AS SELECT 100 AS v;
-- call: SELECT r_eao_total();
-- call: CALL r_eao.r_eao_count(NULL);
-- call: SELECT r_eao_caller_total();
-- call: RESET ROLE;
-- call: DROP TABLE pg_temp.r_eao_t;
-- result: 3
-- result: 2
-- result: 100
CREATE FUNCTION dbo.r_eao_total () RETURNS INT WITH EXECUTE AS OWNER AS
BEGIN
  RETURN (SELECT SUM(v) FROM dbo.r_eao_t)
END
GO
CREATE PROCEDURE r_eao.r_eao_count @n INT OUTPUT WITH EXECUTE AS SELF AS
  SELECT @n = COUNT(*) FROM r_eao_t
