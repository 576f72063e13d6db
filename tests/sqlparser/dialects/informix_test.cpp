// Informix: FREE.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/parser_access.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;

TEST(Cursor, FreeIsRemovedForOracle) {
  const Case cases[] = {
      {"FREE c;", ""},
  };
  ExpectBodies(cases, {.source = SQL_INFORMIX, .target = SQL_ORACLE});
  const Case keep[] = {
      {"FREE c;", "FREE c;"},
  };
  ExpectBodies(keep, {.source = SQL_INFORMIX});
}

}  // namespace
