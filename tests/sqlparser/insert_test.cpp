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

TEST(InsertExec, DynamicSqlTakesTheInsert) {
  const Case cases[] = {
      {"INSERT INTO #r EXEC (@sql)", "EXECUTE 'INSERT INTO \"#r\" ' || (v_sql);"},
      {"INSERT #r (a, b) EXEC('SELECT ' + @sql)", "EXECUTE 'INSERT INTO \"#r\" (a, b) ' || ('SELECT ' || v_sql);"},
      {"INSERT INTO #r EXEC sp_executesql N'SELECT @x', N'@x INT', 1",
       "EXECUTE 'INSERT INTO \"#r\" SELECT $1' USING 1;"},
      {"INSERT INTO #r EXEC sp_executesql @sql", "EXECUTE 'INSERT INTO \"#r\" ' || (v_sql);"},
      // Rows of a procedure the script does not define: listed.
      {"INSERT INTO #r EXEC master..xp_cmdshell @sql\nSET @a = 1",
       "/* INSERT INTO \"#r\" EXEC master..xp_cmdshell @sql */ RAISE EXCEPTION 'not converted: INSERT ... EXEC master..xp_cmdshell';\nva := 1;"},
      {"INSERT INTO #r (a) EXEC p2 1;", "/* INSERT INTO \"#r\" (a) EXEC p2 1; */ RAISE EXCEPTION 'not converted: INSERT ... EXEC p2';"},
      {"INSERT INTO #r EXEC ('SELECT 1') AT srv",
       "/* INSERT INTO \"#r\" EXEC ('SELECT 1') AT srv */ RAISE EXCEPTION 'not converted: INSERT ... EXEC (...)';"},
  };
  ExpectInBody(cases);
}

}  // namespace
