// Tables of expressions and what the expression translator makes of them,
// shared by the function handler tests.
#pragma once

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "sqlparser/expression_fixture.h"

namespace testing_sqlparser {

// Runs of blanks as one blank, where removed tokens leave their blanks.
inline std::string Folded(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
  return out;
}

// An expression with its own source and target; without a source it is
// SQL Server code.
struct TargetCase {
  TargetCase(SqlDialect source, SqlDialect target, const char* expression, const char* expected)
      : source(source), target(target), expression(expression), expected(expected) {}
  TargetCase(SqlDialect target, const char* expression, const char* expected)
      : TargetCase(SQL_SQLSERVER, target, expression, expected) {}

  SqlDialect source;
  SqlDialect target;
  const char* expression;
  const char* expected;
};

// Whether the output is compared as written or with its blanks folded.
enum class Blanks { kAsWritten, kFolded };

// How a table of ExprCase is translated and compared.
struct Translation {
  SqlDialect source = SQL_SQLSERVER;
  SqlDialect target = SQL_POSTGRESQL;
  Blanks blanks = Blanks::kAsWritten;
};

// The expression, with its source and target.
inline std::string TraceOf(const char* expression, SqlDialect source, SqlDialect target) {
  return std::string(expression) + " from " + std::to_string(source) + " to " + std::to_string(target);
}

// The trace names the source and target when they are given.
inline void ExpectTranslation(const ExprCase& c, SqlDialect source, SqlDialect target, Blanks blanks, bool trace_dialects) {
  SCOPED_TRACE(trace_dialects ? TraceOf(c.expression, source, target) : std::string(c.expression));
  std::string out = TranslateExpression(c, source, target);
  EXPECT_EQ(blanks == Blanks::kFolded ? Folded(out) : out, c.expected);
}

template <std::size_t N>
void ExpectTranslated(const ExprCase (&cases)[N], const Translation& how = {}) {
  for (const ExprCase& c : cases)
    ExpectTranslation(c, how.source, how.target, how.blanks,
                      how.source != SQL_SQLSERVER || how.target != SQL_POSTGRESQL);
}

template <std::size_t N>
void ExpectTranslated(const TargetCase (&cases)[N], Blanks blanks = Blanks::kAsWritten) {
  for (const TargetCase& c : cases)
    ExpectTranslation({"", c.expression, c.expected}, c.source, c.target, blanks, true);
}

}  // namespace testing_sqlparser
