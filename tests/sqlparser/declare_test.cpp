// DECLARE statement: variables, name lists, defaults, conditions, table
// variables, and the keyword only the first DECLARE of a routine keeps.
#include <gtest/gtest.h>

#include <string>

#include "scan_fixture.h"

namespace {

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

struct Case {
  const char* input;
  const char* expected;
};

// Runs the statements of a procedure body, as the block walker does.
class Body {
 public:
  explicit Body(const std::string& text, int source = SQL_SQLSERVER, int target = SQL_POSTGRESQL)
      : scan_(text, source, target) {
    SqlParser& p = scan_.parser();
    p._object_type = 1;
    for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
      int result_sets = 0;
      p.Parse(t, 1, &result_sets);
    }
  }
  SqlParser& parser() { return scan_.parser(); }
  Scan& scan() { return scan_; }
  std::string output() { return scan_.Output(); }

 private:
  Scan scan_;
};

void RunCases(const Case* cases, size_t n, int source = SQL_SQLSERVER, int target = SQL_POSTGRESQL) {
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].input);
    Body body(cases[i].input, source, target);
    EXPECT_EQ(body.output(), cases[i].expected);
  }
}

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
  RunCases(cases, std::size(cases));
}

TEST(Declare, SqlServerTargetKeepsItsForms) {
  const Case cases[] = {
      {"DECLARE @x AS INT", "DECLARE @x AS INT;"},
      {"DECLARE @a INT, @b INT DEFAULT 1", "DECLARE @a INT, @b INT = 1;"},
  };
  RunCases(cases, std::size(cases), SQL_SQLSERVER, SQL_SQLSERVER);
}

TEST(Declare, LastDeclarationAndVariables) {
  Body body("DECLARE @a INT, @b VARCHAR(10) = 'x'\nSET @a = 1\nDECLARE @c INT");
  SqlParser& p = body.parser();
  ASSERT_NE(p._last_declaration, nullptr);
  EXPECT_EQ(TextOf(p._last_declaration), "'x'");
  ASSERT_NE(p._first_statement, nullptr);
  EXPECT_EQ(TextOf(p._first_statement), "SET");
  ASSERT_EQ(p._variables.count, 3);
  Token* b = p._variables.head->next->token;
  EXPECT_EQ(TextOf(b), "v_b");
  EXPECT_EQ(b->data_class, DATA_STRING);
  EXPECT_EQ(TextOf(p._statement_start), "DECLARE");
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
  RunCases(cases, std::size(cases), SQL_INFORMIX, SQL_POSTGRESQL);
}

TEST(Declare, SqlcodeVariableIsRemoved) {
  const Case cases[] = {
      {"DECLARE SQLCODE INT DEFAULT 0;\nSET x = 1;", "x := 1;"},
  };
  RunCases(cases, std::size(cases), SQL_DB2, SQL_POSTGRESQL);
  const Case kept[] = {{"DECLARE SQLCODE INT DEFAULT 0;", "DECLARE SQLCODE INT DEFAULT 0;"}};
  RunCases(kept, std::size(kept), SQL_DB2, SQL_DB2);
}

TEST(Declare, ConditionIsRecorded) {
  const char* text = "DECLARE c1 CONDITION FOR SQLSTATE '02000';";
  for (int target : {SQL_POSTGRESQL, SQL_SQLSERVER, SQL_ORACLE}) {
    SCOPED_TRACE(target);
    Body body(text, SQL_DB2, target);
    ASSERT_EQ(body.parser()._conditions.count, 1);
    EXPECT_EQ(TextOf(body.parser()._conditions.head->Second()), "'02000'");
    EXPECT_EQ(body.output(), target == SQL_POSTGRESQL ? text : "");
  }
}

}  // namespace
