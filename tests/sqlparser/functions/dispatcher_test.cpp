// The call dispatcher: which calls are read as calls, how they are marked,
// and what a failed call leaves.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "sqlparser/parser_access.h"
#include "sqlparser/scan_fixture.h"
#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

struct MarkCase {
  const char* expression;
  bool marked;
  const char* last;  // the mark's last token
};

// A translated call's name is marked with its "(" and last token.
TEST(FunctionDispatcher, MarksTranslatedCalls) {
  const MarkCase cases[] = {
      {"f()", true, ")"},
      {"f(a, )", true, ")"},
      {"f(g(x), 1)", true, ")"},
      {"abs ( x )", true, ")"},
      {"COUNT(*)", true, ")"},
      {"SUM(DISTINCT x)", true, ")"},
      // One argument of two: the pass-through reads the rest.
      {"ISNULL(x)", true, ")"},
      // Cut off by the end of the text.
      {"f(a", false, nullptr},
      {"f(", false, nullptr},
      // Names from S to Z whose handler fails do not fall back.
      {"VALUE(", false, nullptr},
  };
  // The call's ends are kept for a target whose translators come back to
  // them.
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.expression);
    ExprRun run("", c.expression, SQL_SQLSERVER, SQL_SQLSERVER);
    Token* name = run.first();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->type == TOKEN_FUNCTION, c.marked);
    if (!c.marked) continue;
    EXPECT_EQ(TextOf(name->call_open()), "(");
    EXPECT_EQ(TextOf(name->call_close()), c.last);
  }
}

TEST(FunctionDispatcher, NestedCallsAreMarkedToo) {
  ExprRun run("", "f(g(x), 1)", SQL_SQLSERVER, SQL_SQLSERVER);
  Token* g = run.first()->call_open()->next;
  ASSERT_TRUE(Token::IsWord(g, "g"));  // written dbo.g for this target
  EXPECT_EQ(g->type, TOKEN_FUNCTION);
  EXPECT_EQ(TextOf(g->call_close()), ")");
  EXPECT_NE(g->call_close(), run.first()->call_close());
}

// A name without "(" is no call: the next read gives the token after it.
TEST(FunctionDispatcher, NameWithoutParenthesisIsNoCall) {
  const std::pair<const char*, const char*> cases[] = {{"ABS + 1", "+"}, {"ISNULL , 1", ","}, {"f 1", "1"}};
  for (const auto& [text, after] : cases) {
    SCOPED_TRACE(text);
    Scan scan(text, SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    Token* name = p.GetNextToken();
    EXPECT_FALSE(p.ParseFunction(name));
    EXPECT_NE(name->type, TOKEN_FUNCTION);
    Token* next = p.GetNextToken();
    EXPECT_EQ(TextOf(next), after);
  }
}

TEST(FunctionDispatcher, NoNameIsNoCall) {
  Scan scan("(1)", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.ParseFunction(nullptr));
  Token* first = p.GetNextToken();
  EXPECT_TRUE(Token::IsChar(first, '('));
}

// Unknown calls keep their name and form; arguments are translated.
TEST(FunctionDispatcher, UnknownCallsPassThrough) {
  const ExprCase cases[] = {
      {"DECLARE @a INT;", "my_func(@a, 'x')", "my_func(v_a, 'x')"},
      {"DECLARE @a INT;", "dbo.my_func(@a)", "my_func(v_a)"},
      {"DECLARE @a INT;", "[dbo].[my_func](@a)", "my_func(v_a)"},
      {"DECLARE @a INT;", "f(g(@a), 1)", "f(g(v_a), 1)"},
      {"DECLARE @a VARCHAR(10);", "my_parse(@a AS DATETIME USING 'en-US')", "my_parse(v_a AS TIMESTAMP(3) USING 'en-US')"},
      {"", "f(a, )", "f(a, )"},
      // Only a plain built-in name reaches its handler.
      {"", "isnull ( a, b )", "coalesce ( a, b )"},
      {"", "[ISNULL](a, b)", "\"ISNULL\"(a, b)"},
      {"", "dbo.ISNULL(a, b)", "ISNULL(a, b)"},
  };
  ExpectTranslated(cases);
}

// A LIST aggregate is known by its mark: for a SQL Server target the query
// that holds it is closed with the FOR XML PATH tail.
TEST(FunctionDispatcher, MarkedListCallClosesWithForXmlPath) {
  std::string result = testing_sqlparser::ConvertRoutineFrom(SQL_DIALECT_9, "SELECT LIST(name) FROM t;", SQL_SQLSERVER);
  EXPECT_NE(result.find("FROM t FOR XML PATH('')), 1, 1, '')"), std::string::npos) << result;
}

}  // namespace
