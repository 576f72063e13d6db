// Calls read by their argument pattern: they keep their form with their
// arguments translated; OBJECT_ID becomes to_regclass or to_regproc for
// PostgreSQL.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TextOf;

TEST(GenericFunctions, KeepTheCallAndTranslateTheArguments) {
  const ExprCase cases[] = {
      {"DECLARE @x INT;", "SIN(@x + 1)", "SIN(v_x + 1)"},
      {"DECLARE @v VARCHAR(5);", "ISNUMERIC(@v)", "ISNUMERIC(v_v)"},
      {"DECLARE @x INT;", "acos ( @x )", "acos ( v_x )"},
      {"DECLARE @x INT;", "REVERSE(SIN(@x))", "REVERSE(SIN(v_x))"},
      {"", "ACOS()", "ACOS()"},
      {"DECLARE @a INT;", "BIN_TO_NUM(@a, 0, @a)", "BIN_TO_NUM(v_a, 0, v_a)"},
      {"", "XMLCONCAT(a, b, c, d)", "XMLCONCAT(a, b, c, d)"},
      {"DECLARE @a INT; DECLARE @b INT;", "BITOR(@a, @b)", "BITOR(v_a, v_b)"},
      {"DECLARE @a INT;", "BITNOT(@a)", "BITNOT(v_a)"},
      {"DECLARE @a INT;", "NULLIF(@a, 0) + 1", "NULLIF(v_a, 0) + 1"},
      // No "," between the arguments: the rest passes through as an unknown call.
      {"", "NULLIF(a b)", "NULLIF(a b)"},
      {"DECLARE @a INT;", "TEXTVALID('t', @a)", "TEXTVALID('t', v_a)"},
      {"DECLARE @a INT;", "RESERVE_IDENTITY(t, @a)", "RESERVE_IDENTITY(t, v_a)"},
      {"DECLARE @a INT;", "TEXTPTR(@a)", "TEXTPTR(v_a)"},
  };
  ExpectTranslated(cases);
}

// Whether the dispatcher marked the call, up to which token, and what the
// expression translator left to read after it.
struct MarkCase {
  const char* expression;
  bool marked;
  const char* last;  // the call's last token when marked
  const char* next;  // the next token to read, "" at the end
};

TEST(GenericFunctions, MarkTheCallUpToTheLastTokenRead) {
  const MarkCase cases[] = {
      // One argument is read; the "," and x are left to the caller.
      {"ATAN(y, x)", true, "y", ","},
      {"ACOS(x)", true, ")", ""},
      {"ACOS(x", true, "x", ""},
      {"BITNOT(x)", true, ")", ""},
      {"BIN_TO_NUM(1, 0, 1) z", true, ")", "z"},
      {"NULLIF(a b)", true, ")", ""},
      {"OBJECT_ID('t', 'U')", true, ")", ""},
      // Names from S on give no fallback when their handler fails.
      {"TEXTVALID('t')", false, "", ""},
      {"SPID_INSTANCE_ID(1, 2)", false, "", ""},
      {"SWITCHOFFSET(a b)", false, "", ""},
      {"OBJECT_ID('t', 'U'", false, "", ""},
  };
  // The call's ends are kept for a target whose translators come back to
  // them (SQL Server), not for PostgreSQL.
  for (const MarkCase& c : cases) {
    for (SqlDialect target : {SQL_POSTGRESQL, SQL_SQLSERVER}) {
      SCOPED_TRACE(std::string(c.expression) + (target == SQL_POSTGRESQL ? " to PostgreSQL" : " to SQL Server"));
      ExprRun run("", c.expression, SQL_SQLSERVER, target);
      Token* name = run.first();
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->type == TOKEN_FUNCTION, c.marked);
      if (c.marked && target == SQL_POSTGRESQL) {
        EXPECT_EQ(name->call_open(), nullptr);
        EXPECT_EQ(name->call_close(), nullptr);
      } else if (c.marked) {
        ASSERT_NE(name->call_open(), nullptr);
        EXPECT_EQ(TextOf(name->call_open()), "(");
        ASSERT_NE(name->call_close(), nullptr);
        EXPECT_EQ(TextOf(name->call_close()), c.last);
      }
      if (c.next[0] != '\0') {
        Token* next = run.parser().GetNextToken();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(TextOf(next), c.next);
      }
    }
  }
}

TEST(GenericFunctions, ObjectIdBecomesACatalogLookUpForPostgres) {
  const ExprCase cases[] = {
      {"", "OBJECT_ID('dbo.t', 'U')", "to_regclass('t')"},
      {"", "object_id('dbo.t','v')", "to_regclass('t')"},
      {"", "OBJECT_ID(N'dbo.t', N'U')", "to_regclass('t')"},
      {"", "OBJECT_ID('Sales.Orders' , 'U')", "to_regclass('Sales.Orders')"},
      {"", "OBJECT_ID('[dbo].[My Table]', 'U')", "to_regclass('\"My Table\"')"},
      // The converted name's quotes are doubled inside the literal.
      {"", "OBJECT_ID('s.[it''s]', 'U')", "to_regclass('s.\"it''s\"')"},
      {"", "OBJECT_ID('dbo.p', 'P')", "to_regproc('p')"},
      {"", "OBJECT_ID('dbo.f', 'FN')", "to_regproc('f')"},
      {"", "OBJECT_ID('dbo.f', 'IF')", "to_regproc('f')"},
      {"", "OBJECT_ID('dbo.f', 'tf')", "to_regproc('f')"},
      {"", "OBJECT_ID('', 'U')", "to_regclass('')"},
      // Temporary tables, with or without a type, by the name they are created under.
      {"", "OBJECT_ID('tempdb..#T')", "to_regclass('\"#t\"')"},
      {"", "OBJECT_ID('#Work')", "to_regclass('\"#work\"')"},
      {"", "OBJECT_ID('tempdb..##Glob', 'U')", "to_regclass('\"##glob\"')"},
      {"", "OBJECT_ID('TEMPDB.DBO.#t')", "to_regclass('\"#t\"')"},
      // A name that is no literal keeps the call with its type, which the
      // support file's object_id reads as T-SQL writes the name.
      {"DECLARE @name VARCHAR(50);", "OBJECT_ID(@name, 'U')", "OBJECT_ID(v_name, 'U')"},
      {"DECLARE @s VARCHAR(9);", "OBJECT_ID('dbo.' + @s, 'P')", "OBJECT_ID('dbo.' || v_s, 'P')"},
      // One literal name: a table look-up.
      {"", "OBJECT_ID('dbo.t')", "to_regclass('t')"},
      {"", "OBJECT_ID(N'[sales].[Order Details]')", "to_regclass('sales.\"Order Details\"')"},
      // No type that PostgreSQL can look up: the call stays.
      {"", "OBJECT_ID('dbo.tr', 'TR')", "OBJECT_ID('dbo.tr', 'TR')"},
      {"DECLARE @n VARCHAR(9); DECLARE @k VARCHAR(2);", "OBJECT_ID(@n, @k)", "OBJECT_ID(v_n, v_k)"},
      {"", "OBJECT_ID('t', )", "OBJECT_ID('t', )"},
      // The other names of the handler take no type.
      {"", "TEXTPTR('#t')", "TEXTPTR('#t')"},
  };
  ExpectTranslated(cases);
}

TEST(GenericFunctions, ObjectIdKeepsItsFormForOtherTargets) {
  const ExprCase cases[] = {
      {"", "OBJECT_ID('dbo.t', 'U')", "OBJECT_ID('dbo.t', 'U')"},
      {"", "OBJECT_ID('tempdb..#t')", "OBJECT_ID('tempdb..#t')"},
  };
  ExpectTranslated(cases, {.target = SQL_SQLSERVER});
  ExpectTranslated(cases, {.target = SQL_ORACLE});
}

TEST(GenericFunctions, ObjectIdInAnIfStatement) {
  const testing_sqlparser::Case cases[] = {
      {"IF OBJECT_ID('dbo.t', 'U') IS NOT NULL DROP TABLE t",
       "IF to_regclass('t') IS NOT NULL THEN DROP TABLE t;\nEND IF;"},
      {"IF OBJECT_ID('tempdb..#t', 'U') IS NULL RETURN",
       "IF to_regclass('\"#t\"') IS NULL THEN RETURN;\nEND IF;"},
  };
  testing_sqlparser::ExpectBodies(cases);
}

}  // namespace
