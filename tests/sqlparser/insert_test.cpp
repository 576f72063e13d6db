// INSERT inside a procedure body, SQL Server to PostgreSQL.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "scan_fixture.h"

namespace {

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;

TEST(Insert, FormsForPostgres) {
  const Case cases[] = {
      {"INSERT INTO t (a, b) VALUES (1, 'x')", "INSERT INTO t (a, b) VALUES (1, 'x');"},
      {"INSERT t VALUES (@a)", "INSERT INTO t VALUES (va);"},
      {"INSERT t (a) VALUES (@a), (2)", "INSERT INTO t (a) VALUES (va), (2);"},
      {"INSERT INTO dbo.t (a) SELECT x FROM u WHERE y = @a", "INSERT INTO t (a) SELECT x FROM u WHERE y = va;"},
      {"INSERT INTO t DEFAULT VALUES", "INSERT INTO t DEFAULT VALUES;"},
  };
  ExpectInBody(cases);
}

TEST(Insert, TableHintsGo) {
  const Case cases[] = {
      {"INSERT INTO t WITH (TABLOCK) (a) SELECT x FROM u", "INSERT INTO t (a) SELECT x FROM u;"},
      {"INSERT t WITH (TABLOCK, KEEPIDENTITY) VALUES (1)", "INSERT INTO t VALUES (1);"},
      // A column list is never read as a hint.
      {"INSERT INTO t (index, a) VALUES (1, 2)", "INSERT INTO t (index, a) VALUES (1, 2);"},
  };
  ExpectInBody(cases);
}

TEST(Insert, NotHandled) {
  // Without INTO for another target, and without rows or a query.
  testing_sqlparser::Scan no_into("INSERT t VALUES (1)", SQL_SQLSERVER, SQL_SQLSERVER);
  EXPECT_FALSE(no_into.parser().ParseInsertStatement(no_into.parser().GetNextToken()));
  testing_sqlparser::Scan no_rows("INSERT INTO t (a) EXEC p");
  EXPECT_FALSE(no_rows.parser().ParseInsertStatement(no_rows.parser().GetNextToken()));
  EXPECT_FALSE(no_rows.parser().ParseInsertStatement(nullptr));
}

}  // namespace
