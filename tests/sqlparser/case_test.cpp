// CASE as a statement and as an expression.
#include <gtest/gtest.h>

#include <string>

#include "expression_fixture.h"
#include "parser_access.h"
#include "routine_convert.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::ExprRun;
using testing_sqlparser::Scan;

TEST(CaseStatement, ElseStringMakesTheCaseAString) {
  {
    // The ELSE branch alone could give the class here, but both literals hold a letter; the next
    // block has the same shape with digits in the quotes.
    ExprRun run("DECLARE @a INT;", "CASE WHEN @a > 0 THEN 'p' ELSE 'n' END");
    EXPECT_TRUE(run.result());
    EXPECT_EQ(run.first()->data_class, DATA_STRING);
    EXPECT_EQ(run.output(), "CASE WHEN v_a > 0 THEN 'p' ELSE 'n' END");
  }
  {
    ExprRun run("DECLARE @a INT;", "CASE WHEN @a > 0 THEN '1' ELSE '0' END");
    // Quoted digits don't make the CASE a string: with '1' and '0' the class may be anything but
    // DATA_STRING, and the test doesn't pin which.
    EXPECT_NE(run.first()->data_class, DATA_STRING);
  }
  {
    // Any branch that gives a string makes the CASE a string.
    ExprRun run("DECLARE @a INT;", "CASE @a WHEN 1 THEN 'one' WHEN 2 THEN 'two' END");
    EXPECT_EQ(run.output(), "CASE v_a WHEN 1 THEN 'one' WHEN 2 THEN 'two' END");
    EXPECT_EQ(run.first()->data_class, DATA_STRING);
  }
  {
    ExprRun run("DECLARE @a INT; DECLARE @s VARCHAR(5);", "CASE WHEN @a > 0 THEN @s END");
    // The class comes from the declared type of @s, as the CASE has no literal and no ELSE to take
    // it from.
    EXPECT_EQ(run.first()->data_class, DATA_STRING);
  }
  {
    ExprRun run("DECLARE @a INT;", "CASE WHEN @a > 0 THEN @a ELSE 0 END");
    EXPECT_NE(run.first()->data_class, DATA_STRING);
  }
  Scan scan("CASE");
  // The text ends right after CASE, so the parser has to report failure by its return value.
  EXPECT_FALSE(scan.parser().ParseCaseStatement(scan.parser().GetNextToken(), false));
}

// Beside a DATETIME, '' and a number are days from 1900-01-01, as T-SQL
// reads them; beside other values they stay.
TEST(CaseStatement, DatetimeBesideBlankOrNumber) {
  // In the second row the DATETIME branch comes last, so what is written for 2 and '' depends on a
  // branch read after them. 2 becomes 1900-01-01 plus 2 days, and 0 in the first row is the base
  // date itself. The third row has no DATETIME branch and keeps its 0, although the CASE is
  // assigned to the DATETIME @r.
  const struct {
    const char* expression;
    const char* expected;
  } cases[] = {
      {"CASE WHEN @n > 0 THEN @d ELSE 0 END", "CASE WHEN vn > 0 THEN vd ELSE TIMESTAMP '1900-01-01' END"},
      {"CASE @n WHEN 1 THEN 2 WHEN 2 THEN '' ELSE @d END",
       "CASE vn WHEN 1 THEN TIMESTAMP '1900-01-01' + INTERVAL '2 DAY' WHEN 2 THEN '1900-01-01' ELSE vd END"},
      {"CASE WHEN @n > 0 THEN @n ELSE 0 END", "CASE WHEN vn > 0 THEN vn ELSE 0 END"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    // A whole procedure is needed because the parameter list gives @n and @d their types.
    const std::string out = testing_sqlparser::ConvertRoutine(
        "CREATE PROCEDURE p @n INT, @d DATETIME, @r DATETIME OUTPUT AS\nBEGIN\n  SELECT @r = " +
        std::string(c.expression) + "\nEND");
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

// Each branch holds a statement with its own semicolon, and neither semicolon may end the CASE,
// which runs on to END CASE.
TEST(CaseStatement, StatementBranches) {
  const Case cases[] = {
      {"CASE a WHEN 1 THEN SET b = 1; ELSE SET b = 2; END CASE;", "CASE a WHEN 1 THEN b := 1; ELSE b := 2; END CASE;"},
  };
  ExpectBodies(cases, {.source = SQL_MYSQL});
}

}  // namespace
