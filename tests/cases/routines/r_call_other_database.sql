-- note: a call of another database's procedure whose name, without the database, is the calling routine's own raises where it runs, instead of calling itself until the stack overflows (the caller's handler undoes the INSERT before it)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS r_cod_log;
-- fixture: CREATE TABLE r_cod_log (n INT);
-- call: CREATE FUNCTION pg_temp.r_cod_try(n INT) RETURNS TEXT LANGUAGE plpgsql AS $f$ BEGIN CALL r_cod_sync(n); RETURN 'ran'; EXCEPTION WHEN OTHERS THEN RETURN SQLERRM; END $f$;
-- call: SELECT pg_temp.r_cod_try(0);
-- call: SELECT pg_temp.r_cod_try(1);
-- call: SELECT string_agg(n::TEXT, ',' ORDER BY n) FROM r_cod_log;
-- result: ran
-- result: not converted: EXEC Archive.dbo.r_cod_sync: another database's routine
-- result: 0
CREATE PROCEDURE dbo.r_cod_sync @n INT AS
BEGIN
  INSERT INTO r_cod_log VALUES (@n)
  IF @n > 0
    EXEC Archive.dbo.r_cod_sync @n
END
