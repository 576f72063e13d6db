// SET and LET assignments, the SQL Server SET options, and SHOW ERRORS.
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

// Runs the statements of a procedure body (or, with routine 0, of a script).
std::string Run(const std::string& text, int source = SQL_SQLSERVER, int target = SQL_POSTGRESQL, int routine = 1) {
  Scan scan(text, source, target);
  SqlParser& p = scan.parser();
  p._object_type = routine;
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    int result_sets = 0;
    p.Parse(t, routine, &result_sets);
  }
  return scan.Output();
}

void RunCases(const Case* cases, size_t n, int source = SQL_SQLSERVER, int target = SQL_POSTGRESQL, int routine = 1) {
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].input);
    EXPECT_EQ(Run(cases[i].input, source, target, routine), cases[i].expected);
  }
}

TEST(Set, AssignmentsForPostgres) {
  const Case cases[] = {
      {"SET @x = 1", "v_x := 1;"},
      {"SET @x = 1;", "v_x := 1;"},
      {"declare @x int\nset @x = @x * 2", "declare v_x int;\nv_x := v_x * 2;"},
      {"SET @x = (SELECT MAX(c) FROM t)", "SELECT MAX(c) INTO v_x FROM t;"},
      {"DECLARE @y INT\nSET @x = (SELECT MAX(c) FROM t WHERE k = @y);",
       "DECLARE v_y INT;\nSELECT MAX(c) INTO v_x FROM t WHERE k = v_y;"},
      {"set @x = (select count(*) from t)", "select count(*) into v_x from t;"},
      {"SET @x = (SELECT 1)", "SELECT 1 INTO v_x;"},
      {"SET @x = (1 + 2)", "v_x := (1 + 2);"},
      {"DECLARE @s VARCHAR(5)\nSET @s = 'a'", "DECLARE v_s VARCHAR(5);\nv_s := 'a';"},
  };
  RunCases(cases, std::size(cases));
}

TEST(Set, ParameterTakesItsConvertedName) {
  Scan scan("@p\nSET @p = 2", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  p._object_type = 1;
  Token* parameter = p.GetNextToken();
  Token::ChangeRaw(parameter, "vp", 2);
  p._parameters.Add(parameter);
  Token* set = p.GetNextToken();
  EXPECT_TRUE(p.ParseSetStatement(set));
  p.GetNextToken();
  EXPECT_EQ(scan.Output(), "vp\nvp := 2;");
}

TEST(Set, SqlServerOptions) {
  const Case cases[] = {
      {"SET NOCOUNT ON", ""},
      {"SET ANSI_NULLS ON;", "/* SET ANSI_NULLS ON; */"},
      {"SET ANSI_PADDING OFF", "/* SET ANSI_PADDING OFF */"},
      {"SET QUOTED_IDENTIFIER ON", "/* SET QUOTED_IDENTIFIER ON */"},
      {"SET QUOTED_IDENTIFIER OFF\nGO\n", "/* SET QUOTED_IDENTIFIER OFF */\n \n"},
  };
  RunCases(cases, std::size(cases));
  RunCases(cases, std::size(cases), SQL_SQLSERVER, SQL_POSTGRESQL, 0);
  const Case in_body[] = {{"SET NOCOUNT ON;\nSET @x = 1", "v_x := 1;"}};
  RunCases(in_body, std::size(in_body));
}

TEST(Set, OtherOptionsAreNotTaken) {
  Scan scan("SET ROWCOUNT 10");
  SqlParser& p = scan.parser();
  Token* set = p.GetNextToken();
  EXPECT_FALSE(p.ParseSqlServerSetOption(set));
  EXPECT_EQ(TextOf(p.GetNextToken()), "ROWCOUNT");
  EXPECT_FALSE(p.ParseSetStatement(set));
  scan.ReadAll();
  EXPECT_EQ(scan.Output(), "SET ROWCOUNT 10");
}

TEST(Set, SqlServerTarget) {
  const Case cases[] = {
      {"SET @x = 1", "SET @x = 1;"},
      {"SET NOCOUNT ON;", "SET NOCOUNT ON;"},
      {"SET @x = (SELECT MAX(c) FROM t)", "SELECT @x = MAX(c) FROM t;"},
  };
  RunCases(cases, std::size(cases), SQL_SQLSERVER, SQL_SQLSERVER);
}

TEST(Set, MissingPartsAreNotTaken) {
  for (const char* text : {"SET", "SET @x", "SET @x 1"}) {
    SCOPED_TRACE(text);
    Scan scan(text);
    SqlParser& p = scan.parser();
    p._object_type = 1;
    EXPECT_FALSE(p.ParseSetStatement(p.GetNextToken()));
  }
  Scan scan("");
  EXPECT_FALSE(scan.parser().ParseSetStatement(nullptr));
}

TEST(Set, FirstStatementIsNoted) {
  Scan scan("SET @x = 1");
  SqlParser& p = scan.parser();
  p._object_type = 1;
  Token* set = p.GetNextToken();
  ASSERT_TRUE(p.ParseSetStatement(set));
  EXPECT_EQ(p._first_statement, set);
}

TEST(Set, LetAndShow) {
  const Case informix[] = {
      {"LET a = 1;", "a := 1;"},
  };
  RunCases(informix, std::size(informix), SQL_INFORMIX, SQL_POSTGRESQL);
  const Case to_sqlserver[] = {
      {"LET a = 1;", "SET @a = 1;"},
  };
  RunCases(to_sqlserver, std::size(to_sqlserver), SQL_INFORMIX, SQL_SQLSERVER);
  const Case show[] = {{"SHOW ERRORS", ""}};
  RunCases(show, std::size(show), SQL_ORACLE, SQL_POSTGRESQL);
  const Case show_kept[] = {{"SHOW ERRORS", "SHOW ERRORS"}};
  RunCases(show_kept, std::size(show_kept), SQL_ORACLE, SQL_ORACLE);
}

}  // namespace
