// MERGE, TRUNCATE and LOCK keep their form.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "scan_fixture.h"

namespace {

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;

TEST(MergeTruncateLock, KeepTheirForm) {
  const Case cases[] = {
      {"MERGE INTO t AS d USING s ON d.k = s.k WHEN MATCHED AND s.a > @a THEN UPDATE SET a = s.a "
       "WHEN NOT MATCHED THEN INSERT (k, a) VALUES (s.k, @a);",
       "MERGE INTO t AS d USING s ON d.k = s.k WHEN MATCHED AND s.a > va THEN UPDATE SET a = s.a "
       "WHEN NOT MATCHED THEN INSERT (k, a) VALUES (s.k, va);"},
      {"MERGE INTO t WITH (HOLDLOCK) AS d USING s ON d.k = s.k WHEN MATCHED THEN DELETE;",
       "MERGE INTO t AS d USING s ON d.k = s.k WHEN MATCHED THEN DELETE;"},
      {"TRUNCATE TABLE t", "TRUNCATE TABLE t RESTART IDENTITY;"},
  };
  ExpectInBody(cases);
  // Without INTO only PostgreSQL gets the statement read (INTO added).
  testing_sqlparser::Scan merge("MERGE t USING s ON t.k = s.k", SQL_SQLSERVER, SQL_ORACLE);
  EXPECT_FALSE(merge.parser().ParseMergeStatement(merge.parser().GetNextToken()));
  testing_sqlparser::Scan truncate("TRUNCATE t");
  EXPECT_FALSE(truncate.parser().ParseTruncateStatement(truncate.parser().GetNextToken(), ROUTINE_PROCEDURE));

  testing_sqlparser::Scan oracle("TRUNCATE TABLE t", SQL_SQLSERVER, SQL_ORACLE);
  EXPECT_TRUE(oracle.parser().ParseTruncateStatement(oracle.parser().GetNextToken(), ROUTINE_PROCEDURE));
  EXPECT_EQ(oracle.ReadAll().Output(), "EXECUTE IMMEDIATE 'TRUNCATE TABLE t'");
  testing_sqlparser::Scan lock("LOCK TABLE t IN EXCLUSIVE MODE", SQL_ORACLE, SQL_MYSQL);
  EXPECT_TRUE(lock.parser().ParseLockStatement(lock.parser().GetNextToken()));
  EXPECT_EQ(lock.ReadAll().Output(), "LOCK TABLES t WRITE");
}

}  // namespace
