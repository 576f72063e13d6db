// DECLARE statement: variables, name lists, defaults, conditions, table
// variables, and the keyword only the first DECLARE of a routine keeps.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

TEST(Declare, SqlServerToPostgres) {
  const Case cases[] = {
      {"DECLARE @a INT, @b VARCHAR(10) = 'x'", "DECLARE v_a INT; v_b VARCHAR(10) = 'x';"},
      {"DECLARE @a INT;", "DECLARE v_a INT;"},
      // Only the first DECLARE of the routine keeps its keyword.
      {"DECLARE @a INT\nDECLARE @b INT", "DECLARE v_a INT;\nv_b INT;"},
      {"DECLARE @a INT\nSET @a = 1\nDECLARE @c INT", "DECLARE v_a INT;\nv_a := 1;\nv_c INT;"},
      {"SET @a = 1\nDECLARE @c INT", "v_a := 1;\nDECLARE v_c INT;"},
      {"DECLARE @x AS INT", "DECLARE v_x INT;"},
      {"declare @n int = 5\nset @n = @n + 1", "declare v_n int = 5;\nv_n := v_n + 1;"},
      {"DECLARE @t TABLE (id INT PRIMARY KEY, name VARCHAR(10) NOT NULL)",
       "DECLARE @t TABLE (id INT PRIMARY KEY, name VARCHAR(10) NOT NULL)"},
      {"DECLARE", "DECLARE"},
      {"DECLARE @a", "DECLARE @a"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(Declare, SqlServerTargetKeepsItsForms) {
  const Case cases[] = {
      {"DECLARE @x AS INT", "DECLARE @x AS INT;"},
      {"DECLARE @a INT, @b INT DEFAULT 1", "DECLARE @a INT, @b INT = 1;"},
  };
  ExpectBodies(cases, {.target = SQL_SQLSERVER, .lf = false});
}

TEST(Declare, LastDeclarationAndVariables) {
  Scan body("DECLARE @a INT, @b VARCHAR(10) = 'x'\nSET @a = 1\nDECLARE @c INT");
  body.RunBody();
  SqlParser& p = body.parser();
  ASSERT_NE(SqlParserTestAccess::Routine(p).last_declaration, nullptr);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).last_declaration), "'x'");
  ASSERT_NE(SqlParserTestAccess::Routine(p).first_statement, nullptr);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).first_statement), "SET");
  ASSERT_EQ(SqlParserTestAccess::Routine(p).variables.count, 3);
  Token* b = SqlParserTestAccess::Routine(p).variables.head->next->token;
  EXPECT_EQ(TextOf(b), "v_b");
  EXPECT_EQ(b->data_class, DATA_STRING);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).statement_start), "DECLARE");
}

TEST(Declare, NullTokens) {
  Scan scan("");
  EXPECT_FALSE(scan.parser().ParseDeclareStatement(nullptr));
  EXPECT_FALSE(scan.parser().ParseDeclareVariable(nullptr, nullptr, nullptr, 0));
}

TEST(Declare, InformixDefineListGetsOneTypePerName) {
  const Case cases[] = {
      {"DEFINE a, b INT;", "DECLARE a INT; b INT;"},
  };
  ExpectBodies(cases, {.source = SQL_INFORMIX, .lf = false});
}

TEST(Declare, SqlcodeVariableIsRemoved) {
  const Case cases[] = {
      {"DECLARE SQLCODE INT DEFAULT 0;\nSET x = 1;", "x := 1;"},
  };
  ExpectBodies(cases, {.source = SQL_DB2, .lf = false});
  const Case kept[] = {{"DECLARE SQLCODE INT DEFAULT 0;", "DECLARE SQLCODE INT DEFAULT 0;"}};
  ExpectBodies(kept, {.source = SQL_DB2, .target = SQL_DB2, .lf = false});
}

TEST(Declare, ConditionIsRecorded) {
  const char* text = "DECLARE c1 CONDITION FOR SQLSTATE '02000';";
  for (int target : {SQL_POSTGRESQL, SQL_SQLSERVER, SQL_ORACLE}) {
    SCOPED_TRACE(target);
    Scan body(text, SQL_DB2, target);
    body.RunBody();
    ASSERT_EQ(SqlParserTestAccess::Routine(body.parser()).conditions.count, 1);
    EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(body.parser()).conditions.head->Second()), "'02000'");
    EXPECT_EQ(body.Output(), target == SQL_POSTGRESQL ? text : "");
  }
}

}  // namespace
