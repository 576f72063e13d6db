// EXECUTE and EXEC: procedure calls become CALL for PostgreSQL, dynamic SQL
// keeps its form, EXECUTE IMMEDIATE loses IMMEDIATE; the EXEC call for MySQL.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "parser_access.h"
#include "scan_fixture.h"

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;

namespace {
using testing_sqlparser::Scan;

TEST(Execute, ProcedureCallsBecomeCall) {
  const Case cases[] = {
      {"EXEC dbo.p2 @a, @b OUTPUT", "CALL p2(va, vb);"},
      {"EXEC p2", "CALL p2();"},
      {"EXEC p2 @a, 1", "CALL p2(va, 1);"},
      {"EXEC p2 @x = 1, @y = @b OUTPUT", "CALL p2(vx => 1, vy => vb);"},
      {"EXEC @rc = p2 @a", "CALL p2(va);"},
      {"EXECUTE p2 @a OUT", "CALL p2(va);"},
      {"EXEC p2 'x', NULL, -1", "CALL p2('x', NULL, -1);"},
      // A call without arguments followed by the next statement.
      {"EXEC p2\nSET @a = 1", "CALL p2();\nva := 1;"},
  };
  ExpectInBody(cases);
}

TEST(Execute, DynamicSqlKeepsItsForm) {
  const Case cases[] = {
      {"EXEC (@sql)", "EXECUTE (v_sql);"},
      {"EXEC ('DELETE ' + @sql)", "EXECUTE ('DELETE ' || v_sql);"},
      {"EXEC (@sql)\nSET @a = 1", "EXECUTE (v_sql);\nva := 1;"},
  };
  ExpectInBody(cases);
}

TEST(Execute, SystemProcedureCallStaysOneStatement) {
  const Case cases[] = {
      {"EXEC sp_spaceused @a OUTPUT, @b", "EXECUTE sp_spaceused va, vb;"},
      {"EXEC sp_spaceused @a OUT, @b\nSET @s = 1", "EXECUTE sp_spaceused va, vb;\nv_s := 1;"},
      // Parameter names and DEFAULT keep their form there.
      {"EXEC sp_helptext @n = @b OUTPUT", "EXECUTE sp_helptext @n = vb;"},
      {"EXEC sys.sp_spaceused @a, DEFAULT", "EXECUTE sys.sp_spaceused va, DEFAULT;"},
      {"EXEC @rc = sp_spaceused @a OUTPUT", "EXECUTE v_rc = sp_spaceused va;"},
  };
  ExpectInBody(cases);
}

TEST(Execute, RecompileOptionGoes) {
  const Case cases[] = {
      {"EXEC p2 WITH RECOMPILE", "CALL p2();"},
      {"EXEC p2 @a, @b OUTPUT WITH RECOMPILE;", "CALL p2(va, vb);"},
      {"EXEC p2 @a with recompile\nSET @s = 1", "CALL p2(va);\nv_s := 1;"},
      {"EXEC sp_who @a WITH RECOMPILE", "EXECUTE sp_who va;"},
      // A WITH that opens the next statement stays.
      {"EXEC p2\nWITH c AS (SELECT 1 AS x) SELECT x INTO @s FROM c",
       "CALL p2();\nWITH c AS (SELECT 1 AS x) SELECT x INTO v_s FROM c;"},
  };
  ExpectInBody(cases);
}

// PostgreSQL takes a parameter's default when its argument is left out: after
// the last positional value, or anywhere in named notation.
TEST(Execute, DefaultArgumentsAreLeftOutWhenLast) {
  const Case cases[] = {
      {"EXEC p2 @a, DEFAULT, DEFAULT", "CALL p2(va);"},
      {"EXEC p2 DEFAULT", "CALL p2();"},
      {"exec p2 default, default;", "call p2();"},
      {"EXEC p2 @x = DEFAULT, @y = 2, @z = DEFAULT", "CALL p2(vy => 2);"},
      {"EXEC p2 DEFAULT, @y = 3", "CALL p2(vy => 3);"},
      {"EXEC p2 @a, DEFAULT WITH RECOMPILE", "CALL p2(va);"},
      // Before a positional value it is listed.
      {"EXEC p2 @a, DEFAULT, @b OUTPUT", "CALL p2(va, DEFAULT, vb);"},
      // Over several lines the separators and line ends go with it.
      {"EXEC p2 @a,\n  DEFAULT,\n  DEFAULT\nSET @s = 1", "CALL p2(va);\nv_s := 1;"},
      {"EXEC p2 @x = DEFAULT,\n  @y = 2", "CALL p2(vy => 2);"},
      // A comment stays, with its line end.
      {"EXEC p2 @x = 1, -- first\n  @y = DEFAULT\nSET @s = 1", "CALL p2(vx => 1) -- first\n;\nv_s := 1;"},
      {"EXEC p2 @x = DEFAULT, -- none\n  @y = 2", "CALL p2( -- none\nvy => 2);"},
  };
  ExpectInBody(cases);
}

// The T-SQL of a literal is converted as a routine's statements are; a
// literal that needs more than plain SQL statements, or text built at run
// time, keeps its form.
// Dynamic SQL whose text visibly begins with a query returns its rows: the
// literal, or the variable's first value that is not empty, read past
// comments and parentheses. A query that stores its rows, another
// statement or a text that is not seen keeps EXECUTE.
TEST(Execute, DynamicQueryReturnsItsRows) {
  const Case cases[] = {
      {"SET @sql = N'  -- rows\n (SELECT a FROM t)'\nEXEC (@sql)",
       "v_sql := '  -- rows\n (SELECT a FROM t)';\nOPEN cur FOR EXECUTE (v_sql);"},
      {"SET @sql = N'WITH c (x) AS (SELECT 1), d AS (SELECT 2) SELECT x FROM c'\nEXEC (@sql)",
       "v_sql := 'WITH c (x) AS (SELECT 1), d AS (SELECT 2) SELECT x FROM c';\nOPEN cur FOR EXECUTE (v_sql);"},
      // A CTE before another statement returns nothing.
      {"SET @sql = N'WITH c AS (SELECT 1 AS x) DELETE FROM t'\nEXEC (@sql)",
       "v_sql := 'WITH c AS (SELECT 1 AS x) DELETE FROM t';\nEXECUTE (v_sql);"},
      // The first value decides, an empty one aside; later ones add to it.
      {"SET @sql = N''\nSET @sql = N'SELECT a ' + N'FROM t WHERE a > ' + CAST(@a AS NVARCHAR(9))\n"
       "SET @sql = @sql + N' ORDER BY a'\nEXEC (@sql)",
       "v_sql := '';\nv_sql := 'SELECT a ' || 'FROM t WHERE a > ' || CAST(pellador_fit_text(va, 9, 'nvarchar') AS "
       "VARCHAR(9));\nv_sql := CAST(v_sql || ' ORDER BY a' AS VARCHAR(100));\nOPEN cur FOR EXECUTE (v_sql);"},
      {"SET @sql = N'UPDATE t SET a = 1'\nSET @sql = N'SELECT 1'\nEXEC (@sql)",
       "v_sql := 'UPDATE t SET a = 1';\nv_sql := 'SELECT 1';\nEXECUTE (v_sql);"},
      // Words of a text cut by "+" join.
      {"EXEC (N'SEL' + N'ECT 1')", "OPEN cur FOR EXECUTE ('SEL' || 'ECT 1');"},
      {"EXEC (N'SELECT a INTO t2 FROM t')", "EXECUTE ('CREATE TABLE t2 AS SELECT a FROM t;');"},
      {"EXEC (N'SELECT @s = 1')", "EXECUTE ('SELECT @s = 1');"},
      {"EXEC (N'SELECT DISTINCT TOP (1) @s = a FROM t')", "EXECUTE ('SELECT DISTINCT TOP (1) @s = a FROM t');"},
      {"EXEC (N'SELECT TOP 2 a FROM t')", "OPEN cur FOR EXECUTE ('SELECT a FROM t LIMIT 2');"},
      {"EXEC sp_executesql @sql", "EXECUTE v_sql;"},
      // OUTPUT arguments take the rows, though the parameters' text is not seen.
      {"SET @sql = N'SELECT a FROM t'\nEXEC sp_executesql @sql, @def, @a OUTPUT",
       "v_sql := 'SELECT a FROM t';\nEXECUTE v_sql INTO va;"},
      // Rows that INSERT takes are not returned.
      {"INSERT INTO t EXEC sp_executesql N'SELECT 1'", "EXECUTE 'INSERT INTO t SELECT 1';"},
      // In a loop the rows of each pass gather in a table the cursor reads,
      // which gives back NULL when no pass ran.
      {"WHILE @a < 2\nBEGIN\n  EXEC (N'SELECT 1 AS n')\n  SET @a = @a + 1\nEND",
       "PERFORM pellador_drop_temp_table('\"cur$rows\"');\nWHILE va < 2\nLOOP\n  EXECUTE 'CREATE TEMPORARY TABLE IF NOT EXISTS "
       "\"cur$rows\" AS ' || regexp_replace(('SELECT 1 AS n'), '[\\s;]+$', '') || chr(10) || 'WITH NO DATA'; EXECUTE "
       "'INSERT INTO \"cur$rows\" ' || ('SELECT 1 AS n');\n  va := va + 1;\nEND LOOP;\nIF to_regclass('pg_temp."
       "\"cur$rows\"') IS NOT NULL THEN OPEN cur FOR SELECT * FROM \"cur$rows\"; END IF;\n  cur := "
       "pellador_cursor_if_open(cur);"},
  };
  ExpectInBody(cases);
}

TEST(Execute, LiteralDynamicSqlIsConverted) {
  const Case cases[] = {
      {"EXEC ('DELETE FROM #work WHERE id > 10')", "EXECUTE ('DELETE FROM \"#work\" WHERE id > 10;');"},
      {"EXEC (N'UPDATE [t] SET a = ISNULL(a, 0) WHERE s = ''x''')",
       "EXECUTE ('UPDATE t SET a = COALESCE(a, 0) WHERE s = ''x'';');"},
      {"EXECUTE ('DELETE FROM #a; DELETE FROM #b')\nSET @s = 1",
       "EXECUTE ('DELETE FROM \"#a\"; DELETE FROM \"#b\";');\nv_s := 1;"},
      // A query is converted too; its rows are the procedure's result set.
      {"EXEC ('SELECT * FROM #a')", "OPEN cur FOR EXECUTE ('SELECT * FROM \"#a\"');"},
      {"EXEC ('DECLARE @n INT; SET @n = 1')", "EXECUTE ('DECLARE @n INT; SET @n = 1');"},
      {"EXEC ('CREATE PROCEDURE p9 AS DELETE FROM #a')", "EXECUTE ('CREATE PROCEDURE p9 AS DELETE FROM #a');"},
      {"EXEC ('CREATE TABLE #b (n INT)')",
       "EXECUTE ('DROP TABLE IF EXISTS \"#b\";\nCREATE TEMPORARY TABLE \"#b\" (n INT);\n  DROP TABLE IF EXISTS \"#b\";');"},
      {"EXEC ('DELETE FROM #a WHERE id = ' + @s)", "EXECUTE ('DELETE FROM #a WHERE id = ' || v_s);"},
      // A lone CR ends a line of the text as LF does.
      {"EXEC ('DELETE FROM #a\rWHERE id = 1')", "EXECUTE ('DELETE FROM \"#a\"\nWHERE id = 1;');"},
      // sp_executesql's text without parameters is T-SQL alone too.
      {"EXEC sp_executesql N'DELETE FROM #a'", "EXECUTE 'DELETE FROM \"#a\";';"},
      {"EXEC sp_executesql N'DELETE FROM #a WHERE id = @id', N'@id INT', 1",
       "EXECUTE 'DELETE FROM #a WHERE id = $1' USING 1;"},
  };
  ExpectInBody(cases);
}

TEST(Execute, LinkedServerCallIsCommentedOut) {
  const Case cases[] = {
      {"EXEC ('SELECT 1') AT srv", "/* PostgreSQL has no linked servers: EXECUTE ('SELECT 1') AT srv */"},
      {"EXEC ('SELECT ?', @a) AT [srv];", "/* PostgreSQL has no linked servers: EXECUTE ('SELECT ?', va) AT [srv]; */"},
      {"EXECUTE (@sql) AT DATA_SOURCE ds\nSET @s = 1",
       "/* PostgreSQL has no linked servers: EXECUTE (v_sql) AT DATA_SOURCE ds */\nv_s := 1;"},
      // The comment cannot end early.
      {"EXEC ('SELECT 1 /* x */') AT srv", "/* PostgreSQL has no linked servers: EXECUTE ('SELECT 1 / * x * /') AT srv */"},
      // Without AT it stays dynamic SQL.
      {"EXEC ('DELETE FROM t')\nSET @s = 1", "EXECUTE ('DELETE FROM t;');\nv_s := 1;"},
  };
  ExpectInBody(cases);
}

std::string RunStatement(const std::string& text, SqlDialect source, SqlDialect target) {
  testing_sqlparser::Scan scan(text, source, target);
  SqlParserTestAccess::Routine(scan.parser()).object_type = ROUTINE_PROCEDURE;
  return scan.RunStatements().OutputLf();
}

TEST(Execute, ImmediateAndOtherTargets) {
  EXPECT_EQ(RunStatement("EXECUTE IMMEDIATE v_sql INTO x USING y", SQL_ORACLE, SQL_POSTGRESQL),
            "EXECUTE v_sql INTO x USING y");
  EXPECT_EQ(RunStatement("EXECUTE IMMEDIATE v_sql INTO x USING y;", SQL_ORACLE, SQL_SQLSERVER),
            "EXECUTE sp_executesql @v_sql, N'@x output, @y', @x output , @y;");
  EXPECT_EQ(RunStatement("EXEC (@sql)", SQL_SQLSERVER, SQL_MYSQL),
            "SET @stmt_str = @sql;\nPREPARE stmt FROM @stmt_str;\nEXECUTE stmt;\nDEALLOCATE PREPARE stmt;");
  EXPECT_EQ(RunStatement("EXEC p @a, @b OUTPUT", SQL_SQLSERVER, SQL_MYSQL), "CALL p(v_a, v_b);");
  EXPECT_EQ(RunStatement("EXEC p1", SQL_SQLSERVER, SQL_SQLSERVER), "EXEC p1;");
  // EXECUTE IMMEDIATE without an operand is not handled.
  testing_sqlparser::Scan scan("EXECUTE IMMEDIATE ;", SQL_ORACLE, SQL_POSTGRESQL);
  EXPECT_FALSE(scan.parser().ParseExecuteStatement(scan.parser().GetNextToken()));
  EXPECT_FALSE(scan.parser().ParseExecuteStatement(nullptr));
}

std::string Exec(const std::string& text, SqlDialect target) {
  Scan scan(text, SQL_SQLSERVER, target);
  SqlParser& p = scan.parser();
  Token* exec = p.GetNextToken();
  Token* name = p.GetNextToken();
  p.ParseSqlServerExecProcedure(exec, name);
  scan.ReadAll();
  return scan.Output();
}

TEST(ExecProcedure, CallForMySql) {
  const Case cases[] = {
      {"EXEC p @a", "CALL p(v_a)"},
      {"EXEC p @a, @b OUTPUT", "CALL p(v_a, v_b)"},
      {"EXEC p @a OUTPUT, 1", "CALL p(v_a, 1)"},
      {"EXEC p", "CALL p"},
      {"EXEC dbo.p;", "CALL p;"},
      {"EXEC p\nSELECT 1", "CALL p\nSELECT 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Exec(c.input, SQL_MYSQL), c.expected);
  }
  EXPECT_EQ(Exec("EXEC p @a OUTPUT", SQL_POSTGRESQL), "EXEC p v_a OUTPUT");
  Scan scan("x");
  scan.parser().ParseSqlServerExecProcedure(nullptr, nullptr);
}

TEST(ExecuteSql, ParametersAreNumbered) {
  const Case cases[] = {
      // A literal text is numbered here, in the order the arguments come.
      {"EXEC sp_executesql N'SELECT a FROM t WHERE a = @x AND b = @Y', N'@x INT, @y VARCHAR(10)', @x = @a, @y = 'q'",
       "OPEN cur FOR EXECUTE 'SELECT a FROM t WHERE a = $1 AND b = $2' USING va, 'q';"},
      {"EXEC sp_executesql N'SELECT @id2 + @id', N'@id INT, @id2 INT', 1, 2", "OPEN cur FOR EXECUTE 'SELECT $2 + $1' USING 1, 2;"},
      {"EXEC sp_executesql N'SELECT @a - @b', N'@a INT, @b INT', @b = 2, @a = 1",
       "OPEN cur FOR EXECUTE 'SELECT $2 - $1' USING 2, 1;"},
      // Other names that start alike, system variables and a doubled quote stay.
      {"EXEC sp_executesql N'SELECT @x, @xy, @@x, ''@x''', N'@x INT', 5",
       "OPEN cur FOR EXECUTE 'SELECT $1, @xy, @@x, ''$1''' USING 5;"},
      // An OUTPUT parameter's "@n =" goes; its value comes back through INTO.
      {"EXEC sp_executesql N'SELECT @n = COUNT(*) FROM t WHERE k = @k', N'@k INT, @n INT OUTPUT', @k = 1, "
       "@n = @b OUTPUT",
       "EXECUTE 'SELECT COUNT(*) FROM t WHERE k = $1' INTO vb USING 1;"},
      // OUT in any case ends a declared OUTPUT parameter; a comma inside a
      // type's parentheses separates none.
      {"EXEC sp_executesql N'SELECT @n = @d', N'@d DECIMAL(10, 2), @n INT out ', @d = 1.5, @n = @b",
       "EXECUTE 'SELECT $1' USING 1.5;"},
      {"EXEC sp_executesql N'SELECT @n = @d', N'@d DECIMAL(10, 2), @n INT outs', @d = 1.5, @n = @b",
       "EXECUTE 'SELECT $2 = $1' USING 1.5, vb;"},
      // A text in a variable is numbered when the routine runs.
      {"EXEC sp_executesql @sql, N'@x INT', @x = 1",
       "EXECUTE regexp_replace(v_sql, '(^|[^@\\w])@x(?!\\w)', '\\1$1', 'gi') USING 1;"},
      // An OUTPUT parameter set by SET is read by a query.
      {"EXEC sp_executesql @sql, N'@n INT OUTPUT', @n = @b OUTPUT",
       "EXECUTE regexp_replace(regexp_replace(v_sql, '(^|[^@\\w])SET\\s+@n\\s*=(?!=)\\s*', '\\1SELECT ', 'gi'), "
       "'(^|[^@\\w])@n\\s*=(?!=)\\s*', '\\1', 'gi') INTO vb;"},
      {"EXEC sp_executesql N'SET @n = (SELECT COUNT(*) FROM t); SET @nn = 1; UPDATE t SET @n == 1', N'@n INT OUTPUT', "
       "@b OUTPUT",
       "EXECUTE 'SELECT (SELECT COUNT(*) FROM t); SET @nn = 1; UPDATE t SET @n == 1' INTO vb;"},
      {"EXEC sp_executesql N'set\n  @N=@a*2', N'@a INT, @n INT OUTPUT', 3, @b OUTPUT",
       "EXECUTE 'SELECT $1*2' INTO vb USING 3;"},
      // Declarations in a variable: a positional argument's name is read
      // from them where the routine runs; a named one's is known.
      {"EXEC sp_executesql N'SELECT @n = COUNT(*) FROM t WHERE k = @k AND j = @j', @sql, @a, @j = 2, @n = @b OUTPUT",
       "EXECUTE regexp_replace('SELECT COUNT(*) FROM t WHERE k = @k AND j = $2', '(^|[^@\\w])' || "
       "pellador_parameter_pattern(v_sql, 1) || '(?!\\w)', '\\1$1', 'gi') INTO vb USING va, 2;"},
      {"EXEC sp_executesql N'SELECT @k', @sql, @a",
       "OPEN cur FOR EXECUTE regexp_replace('SELECT @k', '(^|[^@\\w])' || pellador_parameter_pattern(v_sql, 1) || "
       "'(?!\\w)', '\\1$1', 'gi') USING va;"},
      {"EXEC sp_executesql @sql", "EXECUTE v_sql;"},
      // OUTPUT arguments take the rows, though the parameters' text is not seen.
      {"SET @sql = N'SELECT a FROM t'\nEXEC sp_executesql @sql, @def, @a OUTPUT",
       "v_sql := 'SELECT a FROM t';\nEXECUTE v_sql INTO va;"},
      {"EXECUTE sys.sp_executesql @sql;", "EXECUTE v_sql;"},
      {"EXEC @rc = sp_executesql @sql\nSET @a = 1", "v_rc := 0; EXECUTE v_sql;\nva := 1;"},
  };
  ExpectInBody(cases);
}

TEST(ExecProcedureVariable, IsCalledThroughFormat) {
  const Case cases[] = {
      {"EXEC @sql", "EXECUTE format('CALL %s()', v_sql);"},
      {"EXEC @sql 1, @a", "EXECUTE format('CALL %s($1, $2)', v_sql) USING 1, va;"},
      // A DEFAULT that is named or last is left out.
      {"EXEC @sql @x = @a, @y = DEFAULT, @z = 'q'", "EXECUTE format('CALL %s(vx => $1, vz => $2)', v_sql) USING va, 'q';"},
      {"EXEC @sql 1, DEFAULT, DEFAULT", "EXECUTE format('CALL %s($1)', v_sql) USING 1;"},
      {"EXEC @sql @b OUTPUT\nSET @a = 1", "EXECUTE format('CALL %s($1)', v_sql) USING vb;\nva := 1;"},
  };
  ExpectInBody(cases);
}

TEST(ExecSystemProcedure, OnlyKnownNamesKeepTheirForm) {
  const Case cases[] = {
      // A user procedure named sp_... is called.
      {"EXEC sp_doc @a, 2", "CALL sp_doc(va, 2);"},
      {"EXEC dbo.sp_estindex @x = 1, @y = DEFAULT", "CALL sp_estindex(vx => 1);"},
      {"EXEC sp_configure 'show advanced options', 1", "EXECUTE sp_configure 'show advanced options', 1;"},
      {"EXEC master.dbo.sp_who2", "EXECUTE master.dbo.sp_who2;"},
      // Another language's script cannot run: commented, and raises where it stood.
      {"EXEC sp_execute_external_script @language = N'R', @script = N'x <- 1'\nSET @a = 1",
       "/* EXECUTE sp_execute_external_script @language = N'R', @script = N'x <- 1' */ RAISE EXCEPTION "
       "'not converted: EXEC sp_execute_external_script';\nva := 1;"},
      {"EXEC sp_execute_external_script @language = N'Python', @script = N's'\n  WITH RESULT SETS ((a INT));",
       "/* EXECUTE sp_execute_external_script @language = N'Python', @script = N's'\n  WITH RESULT SETS ((a INT)); */ "
       "RAISE EXCEPTION 'not converted: EXEC sp_execute_external_script';"},
  };
  ExpectInBody(cases);
}

// sp_getapplock and sp_releaseapplock call the support file's functions of
// those names, each argument passed by its parameter's name (a positional one
// by its place), the return code given to the EXEC's variable.
TEST(ExecSystemProcedure, AppLocksCallTheSupportFunctions) {
  const Case cases[] = {
      {"EXEC @rc = sp_getapplock @Resource = @sql, @LockMode = 'Exclusive', @LockTimeout = 0",
       "v_rc := sp_getapplock(resource => v_sql, lockmode => 'Exclusive', locktimeout => 0);"},
      {"EXEC @rc = sys.sp_getapplock N'x', 'Shared', N'Session', @a",
       "v_rc := sp_getapplock(resource => 'x', lockmode => 'Shared', lockowner => 'Session', locktimeout => va);"},
      {"EXEC @rc = [sys].[sp_getapplock] 'x', 'Update', DEFAULT, 10, @DbPrincipal = 'dbo'",
       "v_rc := sp_getapplock(resource => 'x', lockmode => 'Update', locktimeout => 10, dbprincipal => 'dbo');"},
      // Without a variable the code is not kept; the next statement stays apart.
      {"EXEC sp_getapplock @Resource = 'x', @LockMode = 'Exclusive'\nSET @s = 1",
       "PERFORM sp_getapplock(resource => 'x', lockmode => 'Exclusive');\nv_s := 1;"},
      {"EXECUTE dbo.sp_releaseapplock @Resource = 'x', @LockOwner = 'Session';",
       "PERFORM sp_releaseapplock(resource => 'x', lockowner => 'Session');"},
      {"EXEC @rc = sp_releaseapplock 'x', 'Session'", "v_rc := sp_releaseapplock(resource => 'x', lockowner => 'Session');"},
  };
  ExpectInBody(cases);
}

// PostgreSQL takes a function parameter's default when its argument is left
// out, which T-SQL writes DEFAULT.
TEST(UserFunctionCall, TrailingDefaultsAreLeftOut) {
  const Case cases[] = {
      {"SET @s = dbo.f(1, DEFAULT)", "v_s := trunc_for_int(f(1));"},
      {"SET @s = f(1, DEFAULT, default) + g(DEFAULT)", "v_s := trunc_for_int(f(1) + g());"},
      {"SET @s = f(g(1, DEFAULT), DEFAULT)", "v_s := trunc_for_int(f(g(1)));"},
      // Before a value it stays.
      {"SET @s = f(DEFAULT, 2)", "v_s := trunc_for_int(f(DEFAULT, 2));"},
  };
  ExpectInBody(cases);
}

}  // namespace
