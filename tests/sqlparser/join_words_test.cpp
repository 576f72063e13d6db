// The join-keyword reader with the forms of each caller: DELETE (no APPLY),
// UPDATE (APPLY) and queries (APPLY and a bare OUTER JOIN).
#include <gtest/gtest.h>

#include <string>

#include "scan_fixture.h"
#include "sqlparser/queries/join_words.h"

namespace {

using sqlquery::JoinForm;
using sqlquery::JoinSyntax;
using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

const JoinSyntax kPlain{};                                 // DELETE ... FROM
const JoinSyntax kApply{.apply = true};                    // UPDATE ... FROM
const JoinSyntax kAll{.apply = true, .outer_join = true};  // a query's FROM

struct JoinCase {
  const char* input;
  JoinSyntax syntax;
  JoinForm form;
  const char* join;  // the JOIN or APPLY token; "" for none
  const char* next;  // the token read after the reader
  const char* hint = "";  // the join hint read
};

TEST(JoinWords, EveryFormForEachSyntax) {
  const JoinCase cases[] = {
      {"JOIN t", kPlain, JoinForm::kInner, "JOIN", "t"},
      {"INNER JOIN t", kPlain, JoinForm::kInner, "JOIN", "t"},
      {"LEFT JOIN t", kPlain, JoinForm::kOuter, "JOIN", "t"},
      {"LEFT OUTER JOIN t", kPlain, JoinForm::kOuter, "JOIN", "t"},
      {"RIGHT JOIN t", kPlain, JoinForm::kOuter, "JOIN", "t"},
      {"RIGHT OUTER JOIN t", kPlain, JoinForm::kOuter, "JOIN", "t"},
      {"FULL JOIN t", kPlain, JoinForm::kOuter, "JOIN", "t"},
      {"FULL OUTER JOIN t", kPlain, JoinForm::kOuter, "JOIN", "t"},
      {"CROSS JOIN t", kPlain, JoinForm::kCross, "JOIN", "t"},
      {"CROSS APPLY f(1)", kPlain, JoinForm::kNone, "", "APPLY"},
      {"OUTER APPLY f(1)", kPlain, JoinForm::kNone, "", "APPLY"},
      {"OUTER JOIN t", kPlain, JoinForm::kNone, "", "JOIN"},
      {"INNER t", kPlain, JoinForm::kNone, "", "t"},
      {"LEFT OUTER t", kPlain, JoinForm::kNone, "", "OUTER"},
      {"CROSS t", kPlain, JoinForm::kNone, "", "t"},
      {"WHERE x", kPlain, JoinForm::kNone, "", "x"},
      {"JOIN t", kApply, JoinForm::kInner, "JOIN", "t"},
      {"INNER JOIN t", kApply, JoinForm::kInner, "JOIN", "t"},
      {"LEFT JOIN t", kApply, JoinForm::kOuter, "JOIN", "t"},
      {"LEFT OUTER JOIN t", kApply, JoinForm::kOuter, "JOIN", "t"},
      {"RIGHT JOIN t", kApply, JoinForm::kOuter, "JOIN", "t"},
      {"RIGHT OUTER JOIN t", kApply, JoinForm::kOuter, "JOIN", "t"},
      {"FULL JOIN t", kApply, JoinForm::kOuter, "JOIN", "t"},
      {"FULL OUTER JOIN t", kApply, JoinForm::kOuter, "JOIN", "t"},
      {"CROSS JOIN t", kApply, JoinForm::kCross, "JOIN", "t"},
      {"CROSS APPLY f(1)", kApply, JoinForm::kApply, "APPLY", "f"},
      {"OUTER APPLY f(1)", kApply, JoinForm::kApply, "APPLY", "f"},
      {"OUTER JOIN t", kApply, JoinForm::kNone, "", "JOIN"},
      {"INNER t", kApply, JoinForm::kNone, "", "t"},
      {"LEFT OUTER t", kApply, JoinForm::kNone, "", "OUTER"},
      {"CROSS t", kApply, JoinForm::kNone, "", "t"},
      {"WHERE x", kApply, JoinForm::kNone, "", "x"},
      {"JOIN t", kAll, JoinForm::kInner, "JOIN", "t"},
      {"INNER JOIN t", kAll, JoinForm::kInner, "JOIN", "t"},
      {"LEFT JOIN t", kAll, JoinForm::kOuter, "JOIN", "t"},
      {"LEFT OUTER JOIN t", kAll, JoinForm::kOuter, "JOIN", "t"},
      {"RIGHT JOIN t", kAll, JoinForm::kOuter, "JOIN", "t"},
      {"RIGHT OUTER JOIN t", kAll, JoinForm::kOuter, "JOIN", "t"},
      {"FULL JOIN t", kAll, JoinForm::kOuter, "JOIN", "t"},
      {"FULL OUTER JOIN t", kAll, JoinForm::kOuter, "JOIN", "t"},
      {"CROSS JOIN t", kAll, JoinForm::kCross, "JOIN", "t"},
      {"CROSS APPLY f(1)", kAll, JoinForm::kApply, "APPLY", "f"},
      {"OUTER APPLY f(1)", kAll, JoinForm::kApply, "APPLY", "f"},
      {"OUTER JOIN t", kAll, JoinForm::kOuter, "JOIN", "t"},
      {"INNER t", kAll, JoinForm::kNone, "", "t"},
      {"LEFT OUTER t", kAll, JoinForm::kNone, "", "OUTER"},
      {"CROSS t", kAll, JoinForm::kNone, "", "t"},
      {"WHERE x", kAll, JoinForm::kNone, "", "x"},
      // A join hint after the join type.
      {"INNER HASH JOIN t", kPlain, JoinForm::kInner, "JOIN", "t", "HASH"},
      {"LEFT OUTER MERGE JOIN t", kApply, JoinForm::kOuter, "JOIN", "t", "MERGE"},
      {"right loop join t", kAll, JoinForm::kOuter, "join", "t", "loop"},
      {"FULL REMOTE JOIN t", kAll, JoinForm::kOuter, "JOIN", "t", "REMOTE"},
      {"INNER HASH t", kAll, JoinForm::kNone, "", "HASH"},
      {"CROSS HASH JOIN t", kAll, JoinForm::kNone, "", "HASH"},
      {"HASH JOIN t", kAll, JoinForm::kNone, "", "JOIN"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(std::string(c.input) + (c.syntax.apply ? " apply" : "") + (c.syntax.outer_join ? " outer" : ""));
    Scan scan(c.input);
    SqlParser& p = scan.parser();
    sqlquery::JoinWords words = sqlquery::ReadJoinWords(p, p.GetNextToken(), c.syntax);
    EXPECT_EQ(words.form, c.form);
    EXPECT_EQ(words.join != nullptr ? TextOf(words.join) : "", c.join);
    EXPECT_EQ(words.hint != nullptr ? TextOf(words.hint) : "", c.hint);
    EXPECT_EQ(TextOf(p.GetNextToken()), c.next);
  }
}

TEST(JoinWords, ConditionOnlyForInnerAndOuterJoins) {
  const struct {
    JoinForm form;
    bool condition;
  } cases[] = {
      {JoinForm::kNone, false}, {JoinForm::kInner, true}, {JoinForm::kOuter, true},
      {JoinForm::kCross, false}, {JoinForm::kApply, false},
  };
  for (const auto& c : cases) {
    sqlquery::JoinWords words;
    words.form = c.form;
    EXPECT_EQ(words.HasCondition(), c.condition);
  }
}

TEST(JoinWords, NoTokenReadsNothing) {
  Scan scan("x");
  sqlquery::JoinWords words = sqlquery::ReadJoinWords(scan.parser(), nullptr, kAll);
  EXPECT_EQ(words.join, nullptr);
  EXPECT_EQ(TextOf(scan.parser().GetNextToken()), "x");
}

}  // namespace
