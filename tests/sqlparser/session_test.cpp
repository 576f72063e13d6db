// USE.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::RunBody;

// Converts a T-SQL USE outside a routine: PostgreSQL output keeps it with one semicolon, Oracle
// output makes it ALTER SESSION, and the GO line becomes a single blank.
TEST(Use, StaysAndBlanksGo) {
  const Case cases[] = {
      {"USE db\nGO\n", "USE db;\n \n"},
      {"USE db;\nGO\n", "USE db;\n \n"},
  };
  ExpectBodies(cases, {.routine = ROUTINE_NONE});
  EXPECT_EQ(RunBody("USE db\nGO\n", {.routine = ROUTINE_NONE, .target = SQL_ORACLE}), "ALTER SESSION SET CURRENT_SCHEMA = db;\n \n");
}

}  // namespace
