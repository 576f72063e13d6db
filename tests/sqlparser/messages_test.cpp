// PRINT becomes RAISE NOTICE for PostgreSQL; the other dialects' message,
// error and line-command statements.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "scan_fixture.h"

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;
using testing_sqlparser::RunBody;

namespace {

TEST(Print, BecomesRaiseNotice) {
  const Case cases[] = {
      {"PRINT 'Sum: ' + CAST(@s AS VARCHAR(20))", "RAISE NOTICE '%', 'Sum: ' || CAST(v_s AS VARCHAR(20));"},
      {"PRINT @a", "RAISE NOTICE '%', va;"},
      {"print 'a' + @sql;", "raise notice '%', 'a' || v_sql;"},
  };
  ExpectInBody(cases);
}

TEST(Messages, OtherDialects) {
  const struct {
    const char* input;
    int source, target;
    const char* expected;
  } cases[] = {
      {"PRINT 'x';", SQL_SQLSERVER, SQL_MYSQL, "/* PRINT 'x'; */"},
      {"SIGNAL SQLSTATE '75001' ('bad');", SQL_DB2, SQL_ORACLE, "RAISE_APPLICATION_ERROR (-20001, 'bad');"},
      {"SIGNAL SQLSTATE '75001';", SQL_DB2, SQL_SQLSERVER, "RAISERROR(SQLSTATE '75001', 16, 1);"},
      {"REM some text\nx", SQL_ORACLE, SQL_POSTGRESQL, "-- some text\nx"},
      {"GET DIAGNOSTICS v = ROW_COUNT;", SQL_DB2, SQL_POSTGRESQL, "GET DIAGNOSTICS v = ROW_COUNT;"},
      {"GET DIAGNOSTICS v = ROW_COUNT;", SQL_DB2, SQL_ORACLE, " v := SQL%ROWCOUNT;"},
      {"RESIGNAL;", SQL_DB2, SQL_ORACLE, "RAISE;"},
      {"PROMPT hello world\nx", SQL_ORACLE, SQL_SQLSERVER, "PRINT 'hello world'\nGO\nx"},
      // A bare RAISE of a named exception gets an empty message, quotes closed.
      {"RAISE my_error;", SQL_ORACLE, SQL_POSTGRESQL_SIBLING, "RAISE EXCEPTION '' my_error;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(RunBody(c.input, {.routine = ROUTINE_NONE, .source = c.source, .target = c.target}), c.expected);
  }
  testing_sqlparser::Scan get("GET x");
  EXPECT_FALSE(get.parser().ParseGetDiagnosticsStatement(get.parser().GetNextToken()));
  testing_sqlparser::Scan on("ON x");
  EXPECT_FALSE(on.parser().ParseOnStatement(on.parser().GetNextToken()));
  EXPECT_FALSE(on.parser().ParsePrintStatement(nullptr));
}

}  // namespace
