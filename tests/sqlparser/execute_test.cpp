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

std::string RunStatement(const std::string& text, int source, int target) {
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

std::string Exec(const std::string& text, int target) {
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
