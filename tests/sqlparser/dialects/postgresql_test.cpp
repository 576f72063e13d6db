// PostgreSQL as the source: dollar-quoted body ends and RAISE NOTICE formats.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;
using testing_sqlparser::Scan;

// Converts whole PostgreSQL functions to Oracle, then calls ParsePlpgsqlBodyEnd alone on the text
// that closes a body. The first part shows the quote tag and language clause giving way to a
// slash, and RAISE NOTICE formats split into concatenated pieces. In 'Count: % rows' the argument
// n replaces the percent sign between two literals; '% of %' yields no empty literals at its ends;
// with only x for two placeholders, the second percent sign stays as text. The second part varies
// the target and includes GO, which must be refused and left in the output.
TEST(PostgreSqlSourceForms, BodyEndAndRaiseFormat) {
  const DialectCase cases[] = {
      {SQL_POSTGRESQL, SQL_ORACLE,
       "CREATE FUNCTION f() RETURNS INT AS $$ BEGIN RAISE NOTICE 'Count: % rows', n; END; $$ LANGUAGE plpgsql;",
       "CREATE OR REPLACE  FUNCTION f() RETURN NUMBER AS BEGIN DBMS_OUTPUT.PUT_LINE('Count: ' || n || ' rows'); END; /"},
      {SQL_POSTGRESQL, SQL_ORACLE,
       "CREATE FUNCTION f() RETURNS INT AS $body$ BEGIN RAISE NOTICE '% of %', a, b; END; $body$ "
       "LANGUAGE plpgsql VOLATILE COST 100;",
       "CREATE OR REPLACE  FUNCTION f() RETURN NUMBER AS BEGIN DBMS_OUTPUT.PUT_LINE(a || ' of ' || b); END; /"},
      {SQL_POSTGRESQL, SQL_ORACLE,
       "CREATE FUNCTION f() RETURNS INT AS $$ BEGIN RAISE NOTICE 'a % b % c', x; RAISE NOTICE 'plain'; END; $$ "
       "LANGUAGE plpgsql;",
       "CREATE OR REPLACE  FUNCTION f() RETURN NUMBER AS BEGIN DBMS_OUTPUT.PUT_LINE('a ' || x || ' b % c'); "
       "DBMS_OUTPUT.PUT_LINE('plain'); END; /"},
  };
  ExpectDialects(cases);

  const struct {
    SqlDialect target;
    const char* input;
    bool taken;
    const char* expected;
  } ends[] = {
      {SQL_POSTGRESQL, "$body$ LANGUAGE plpgsql VOLATILE COST 100;", true, "$body$ LANGUAGE plpgsql VOLATILE COST 100;"},
      {SQL_ORACLE, "$body$ LANGUAGE plpgsql VOLATILE COST 100;", true, "/"},
      {SQL_MYSQL, "$$ LANGUAGE plpgsql VOLATILE COST 100;", true, "$$ LANGUAGE plpgsql;"},
      {SQL_POSTGRESQL, "GO", false, "GO"},
  };
  for (const auto& c : ends) {
    SCOPED_TRACE(c.input);
    Scan scan(c.input, SQL_POSTGRESQL, c.target);
    // This call must precede ReadAll, since the body end has to be the first thing read.
    EXPECT_EQ(scan.parser().ParsePlpgsqlBodyEnd(), c.taken);
    EXPECT_EQ(scan.ReadAll().OutputLf(), c.expected);
  }
}

}  // namespace
