// MERGE, TRUNCATE and LOCK keep their form; a TRUNCATE of a table an earlier
// result set reads becomes a DELETE.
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
      // A table an earlier result set reads: its cursor keeps the rows of a
      // DELETE, which restarts the identity as TRUNCATE does. Another table,
      // or one a SELECT read into variables, is truncated.
      {"SELECT a FROM dbo.t\nTRUNCATE TABLE t",
       "OPEN cur FOR SELECT a FROM t;\nDELETE FROM t; PERFORM pellador_restart_identity('t');"},
      {"SELECT a FROM u\nTRUNCATE TABLE t", "OPEN cur FOR SELECT a FROM u;\nTRUNCATE TABLE t RESTART IDENTITY;"},
      {"SELECT @s = a FROM t\nTRUNCATE TABLE t",
       "FOR select_row IN SELECT trunc_for_int(a) AS c1 FROM t LOOP v_s := select_row.c1; END LOOP;\n"
       "TRUNCATE TABLE t RESTART IDENTITY;"},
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
