// GRANT and REVOKE.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::RunBody;

// PROCEDURE becomes FUNCTION and SPL becomes PLPGSQL, while a trailing AS dba is dropped from
// GRANT and REVOKE alike. The argument types after the procedure name stay.
TEST(Grant, PrivilegeForms) {
  const Case cases[] = {
      {"GRANT EXECUTE ON PROCEDURE p TO u;", "GRANT EXECUTE ON FUNCTION p TO u;"},
      {"GRANT EXECUTE ON PROCEDURE p(INT, CHAR) TO u AS dba;", "GRANT EXECUTE ON FUNCTION p(INT, CHAR) TO u;"},
      {"GRANT USAGE ON LANGUAGE SPL TO u;", "GRANT USAGE ON LANGUAGE PLPGSQL TO u;"},
      {"REVOKE USAGE ON LANGUAGE SPL FROM u AS dba;", "REVOKE USAGE ON LANGUAGE PLPGSQL FROM u;"},
  };
  ExpectBodies(cases, {.source = SQL_INFORMIX});
  // A statement that ends right after its first word must come back unchanged.
  EXPECT_EQ(RunBody("GRANT"), "GRANT");
  EXPECT_EQ(RunBody("REVOKE"), "REVOKE");
}

}  // namespace
