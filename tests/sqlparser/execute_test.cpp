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
      {"EXEC ('SELECT ' + @sql)", "EXECUTE ('SELECT ' || v_sql);"},
      {"EXEC @sql", "EXECUTE v_sql;"},
      {"EXEC @sql\nSET @a = 1", "EXECUTE v_sql;\nva := 1;"},
      // A system procedure keeps its name; its arguments are translated.
      {"EXEC sp_executesql @sql", "EXECUTE sp_executesql v_sql;"},
  };
  ExpectInBody(cases);
}

TEST(Execute, SystemProcedureCallStaysOneStatement) {
  const Case cases[] = {
      {"EXEC sp_name @a OUTPUT, @b", "EXECUTE sp_name va, vb;"},
      {"EXEC sp_name @a OUT, @b\nSET @s = 1", "EXECUTE sp_name va, vb;\nv_s := 1;"},
      // Parameter names and DEFAULT keep their form there.
      {"EXEC sp_executesql @sql, N'@n INT OUTPUT', @n = @b OUTPUT",
       "EXECUTE sp_executesql v_sql, '@n INT OUTPUT', @n = vb;"},
      {"EXEC sys.sp_name @a, DEFAULT", "EXECUTE sys.sp_name va, DEFAULT;"},
      {"EXEC @rc = sp_name @a OUTPUT", "EXECUTE v_rc = sp_name va;"},
  };
  ExpectInBody(cases);
}

TEST(Execute, RecompileOptionGoes) {
  const Case cases[] = {
      {"EXEC p2 WITH RECOMPILE", "CALL p2();"},
      {"EXEC p2 @a, @b OUTPUT WITH RECOMPILE;", "CALL p2(va, vb);"},
      {"EXEC p2 @a with recompile\nSET @s = 1", "CALL p2(va);\nv_s := 1;"},
      {"EXEC sp_name @a WITH RECOMPILE", "EXECUTE sp_name va;"},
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

TEST(Execute, LinkedServerCallIsCommentedOut) {
  const Case cases[] = {
      {"EXEC ('SELECT 1') AT srv", "/* PostgreSQL has no linked servers: EXECUTE ('SELECT 1') AT srv */"},
      {"EXEC ('SELECT ?', @a) AT [srv];", "/* PostgreSQL has no linked servers: EXECUTE ('SELECT ?', va) AT [srv]; */"},
      {"EXECUTE (@sql) AT DATA_SOURCE ds\nSET @s = 1",
       "/* PostgreSQL has no linked servers: EXECUTE (v_sql) AT DATA_SOURCE ds */\nv_s := 1;"},
      // The comment cannot end early.
      {"EXEC ('SELECT 1 /* x */') AT srv", "/* PostgreSQL has no linked servers: EXECUTE ('SELECT 1 / * x * /') AT srv */"},
      // Without AT it stays dynamic SQL.
      {"EXEC ('SELECT 1')\nSET @s = 1", "EXECUTE ('SELECT 1');\nv_s := 1;"},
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

}  // namespace
