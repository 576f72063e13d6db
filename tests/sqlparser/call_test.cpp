// CALL: arguments and the calls a routine makes.
#include <gtest/gtest.h>

#include <string>

#include "expression_fixture.h"
#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::Scan;

TEST(CallStatement, ArgumentsAndCallsMade) {
  Scan scan("CALL p(1, @x);");
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  Token* call = p.GetNextToken();
  int result_sets = 0;
  EXPECT_TRUE(p.ParseStatement(call, ROUTINE_PROCEDURE, &result_sets));
  // The dispatcher took the ";".
  EXPECT_EQ(p.GetNextToken(), nullptr);
  ASSERT_EQ(SqlParserTestAccess::Routine(p).calls_made.count, 1);
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).calls_made.head->First(), "p"));
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).calls_made.head->Second(), "@x"));

  // The blank after a removed first word of the text stays.
  const Case to_oracle[] = {{"CALL p();", " p();"}, {"CALL q", " q"}};
  ExpectBodies(to_oracle, {.source = SQL_DB2, .target = SQL_ORACLE});
  Scan none("CALL");
  EXPECT_FALSE(none.parser().ParseCallStatement(none.parser().GetNextToken()));
}

}  // namespace
