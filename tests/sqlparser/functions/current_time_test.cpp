// GETDATE, GETUTCDATE, NOW, CURRENT_DATE, CURRENT_TIMESTAMP and the other
// current date and time functions by target.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/pg_load.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;
using testing_sqlparser::TranslateExpression;

TEST(CurrentTime, PostgresForms) {
  const ExprCase cases[] = {
      {"", "GETDATE()", "NOW()"},
      {"", "getdate()", "now()"},
      {"", "GETDATE ( )", "NOW ( )"},
      {"", "GETUTCDATE()", "(CURRENT_TIMESTAMP AT TIME ZONE 'UTC')"},
      {"", "getutcdate()", "(current_timestamp at time zone 'utc')"},
      {"", "GetUtcDate()", "(current_timestamp at time zone 'utc')"},
      {"", "NOW()", "NOW()"},
      {"", "NOW(*)", "NOW()"},
      {"", "CURRENT_DATE()", "CURRENT_DATE"},
      {"", "CURRENT_TIMESTAMP()", "CURRENT_TIMESTAMP()"},
      {"", "SYSDATETIMEOFFSET()", "NOW()"},
      {"", "SYSDATETIME()", "LOCALTIMESTAMP"},
      {"", "sysdatetime ( )", "localtimestamp"},
      {"", "SYSUTCDATETIME()", "(CURRENT_TIMESTAMP AT TIME ZONE 'UTC')"},
      {"", "DATEADD(hh, 1, SYSUTCDATETIME())", "((CURRENT_TIMESTAMP AT TIME ZONE 'UTC') + INTERVAL '1 hour')"},
      {"", "TODAY()", "TODAY()"},
      {"", "CURDATE()", "CURDATE()"},
      {"", "CURRENT_BIGDATETIME()", "CURRENT_BIGDATETIME()"},
      {"", "COALESCE(GETDATE(), d)", "COALESCE(NOW(), d)"},
  };
  ExpectTranslated(cases);
}

// In a routine each statement that reads the clock sets clock_now before it;
// a condition read at each turn, a declaration and DDL read the clock itself.
TEST(CurrentTime, RoutinesReadTheClockAtEachStatement) {
  const char* head = "CREATE PROCEDURE p @d DATETIME AS\nBEGIN\n";
  const testing_sqlparser::Case cases[] = {
      {"  SET @d = GETDATE()\n  SET @d = DATEADD(day, -1, SYSDATETIME())",
       "  clock_now := clock_timestamp();\n  vd := clock_now;\n"
       "  clock_now := clock_timestamp();\n  vd := datetime_round(CAST((CAST(clock_now AS TIMESTAMP) + INTERVAL '-1 day') AS "
       "TIMESTAMP));"},
      // Two reads in one statement share its value; the line goes before the
      // result set's OPEN.
      {"  SELECT GETUTCDATE(), SYSUTCDATETIME(), SYSDATETIMEOFFSET(), CURRENT_TIMESTAMP",
       "  clock_now := clock_timestamp();\n  OPEN cur FOR SELECT (clock_now at time zone 'utc'), "
       "(clock_now at time zone 'utc'), clock_now, clock_now;"},
      {"  IF @d < GETDATE() SET @d = GETDATE()",
       "  clock_now := clock_timestamp();\n  IF vd < clock_now THEN clock_now := clock_timestamp(); vd := clock_now;"},
      {"  WHILE @d > GETDATE() WAITFOR DELAY '00:00:01'",
       "  WHILE vd > clock_timestamp() LOOP PERFORM pg_sleep_for('00:00:01'::interval);"},
      {"  IF @d IS NULL RETURN ELSE IF @d > GETDATE() SET @d = NULL",
       "ELSIF vd > clock_timestamp() THEN"},
      {"  DECLARE @e DATETIME = GETDATE()", "DECLARE v_e TIMESTAMP(3) = clock_timestamp();"},
      {"  CREATE TABLE #t (a DATETIME DEFAULT GETDATE())", "(a TIMESTAMP(3) DEFAULT clock_timestamp())"},
      // Before the common tables, not between them and their INSERT.
      {"  WITH c AS (SELECT 1 AS a)\n  INSERT INTO y SELECT a FROM c WHERE @d < GETDATE()",
       "  clock_now := clock_timestamp();\n  WITH c AS (SELECT 1 AS a)\n  INSERT INTO y"},
      // Before the call that sets aside the #table a result set read.
      {"  SELECT 1 AS a INTO #t\n  SELECT * FROM #t\n  DROP TABLE #t\n  SELECT GETDATE() AS d INTO #t\n"
       "  SELECT * FROM #t",
       "  clock_now := clock_timestamp();\n  PERFORM pellador_drop_temp_table('\"#t\"');\n  CREATE TEMPORARY TABLE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string out = testing_sqlparser::ConvertRoutine(std::string(head) + c.input + "\nEND");
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
  // Outside a routine the transaction's time stays.
  EXPECT_NE(testing_sqlparser::ConvertRoutine("CREATE TABLE t (a DATETIME DEFAULT GETDATE())").find("DEFAULT NOW()"),
            std::string::npos);
}

// The UTC clock given to or compared with a DATETIMEOFFSET (a variable, a
// column of the script's tables), alone or as DATEADD's date, is the current
// instant, which the session's time zone does not move; beside other types
// it stays the UTC clock's time.
TEST(CurrentTime, UtcClockBesideAnOffsetIsTheInstant) {
  const char* head =
      "CREATE TABLE o (id INT, due DATETIMEOFFSET, d2 DATETIME2)\nGO\nCREATE PROCEDURE p @t DATETIMEOFFSET AS\nBEGIN\n";
  const testing_sqlparser::Case cases[] = {
      {"  SET @t = SYSUTCDATETIME()", "  vt := clock_now;"},
      {"  DECLARE @u DATETIMEOFFSET = DATEADD(hour, 1, GETUTCDATE())", "= (clock_timestamp() + INTERVAL '1 hour');"},
      {"  UPDATE o SET due = GETUTCDATE() WHERE id = 1", "  UPDATE o SET due = clock_now WHERE id = 1;"},
      {"  INSERT INTO o (id, due) VALUES (1, SYSUTCDATETIME())", "VALUES (1, clock_now);"},
      {"  DELETE FROM o WHERE due <= SYSUTCDATETIME()", "WHERE due <= clock_now;"},
      {"  IF GETUTCDATE() > @t RETURN", "IF clock_now > vt THEN"},
      {"  UPDATE o SET d2 = SYSUTCDATETIME() WHERE id = 1", "SET d2 = (clock_now at time zone 'utc') WHERE"},
      {"  DELETE FROM o WHERE d2 <= GETUTCDATE()", "WHERE d2 <= (clock_now at time zone 'utc');"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string out = testing_sqlparser::ConvertRoutine(std::string(head) + c.input + "\nEND");
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

TEST(CurrentTime, CurrentDateAndTimestampAreNeverNullDates) {
  for (const char* text : {"CURRENT_DATE()", "CURRENT_TIMESTAMP(3)"}) {
    SCOPED_TRACE(text);
    ExprRun run("", text);
    ASSERT_TRUE(run.result());
    EXPECT_EQ(run.first()->data_class, DATA_DATETIME);
    EXPECT_EQ(run.first()->may_be_null, 0);
  }
  ExprRun getdate("", "GETDATE()");
  // GETDATE() is a DATETIME: a number added to it counts days.
  EXPECT_EQ(getdate.first()->data_class, DATA_DATETIME);
}

TEST(CurrentTime, OtherTargets) {
  const TargetCase cases[] = {
      {SQL_SQLSERVER, SQL_ORACLE, "GETDATE()", "SYSTIMESTAMP"},
      {SQL_SQLSERVER, SQL_ORACLE, "GETUTCDATE()", "SYS_EXTRACT_UTC(SYSTIMESTAMP)"},
      {SQL_SQLSERVER, SQL_MYSQL, "GETDATE()", "NOW(3)"},
      {SQL_SQLSERVER, SQL_MYSQL, "GETUTCDATE()", "UTC_TIMESTAMP(3)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "GETDATE()", "GETDATE()"},
      {SQL_MYSQL, SQL_ORACLE, "NOW()", "SYSTIMESTAMP"},
      {SQL_MYSQL, SQL_SQLSERVER, "now()", "getdate()"},
      {SQL_DIALECT_9, SQL_DIALECT_9, "NOW(*)", "NOW(*)"},
      {SQL_MYSQL, SQL_ORACLE, "CURDATE()", "TRUNC(SYSDATE)"},
      {SQL_DIALECT_9, SQL_MYSQL, "CURRENT_BIGDATETIME()", "NOW(6)"},
      {SQL_DIALECT_9, SQL_MYSQL, "CURRENT_BIGTIME()", "CURTIME(6)"},
      {SQL_DIALECT_9, SQL_ORACLE, "CURRENT_BIGTIME()", "CURRENT_TIMESTAMP"},
      {SQL_DB2, SQL_ORACLE, "CURRENT_DATE()", "TRUNC(SYSDATE)"},
      {SQL_ORACLE, SQL_ORACLE, "CURRENT_DATE()", "CURRENT_DATE"},
      {SQL_DB2, SQL_SQLSERVER, "CURRENT_DATE()", "CONVERT(DATE, GETDATE())"},
      {SQL_DB2, SQL_MYSQL, "CURRENT_DATE()", "CURRENT_DATE()"},
      {SQL_DB2, SQL_SQLSERVER, "CURRENT_TIMESTAMP(3)", "CURRENT_TIMESTAMP"},
      {SQL_SQLSERVER, SQL_ORACLE, "SYSDATETIMEOFFSET()", "SYSTIMESTAMP"},
      {SQL_SQLSERVER, SQL_ORACLE, "SYSDATETIME()", "SYSDATETIME()"},
      {SQL_DIALECT_9, SQL_SQLSERVER, "TODAY(*)", "CAST(GETDATE() AS DATE)"},
      {SQL_DIALECT_9, SQL_ORACLE, "TODAY()", "TRUNC(SYSDATE)"},
  };
  ExpectTranslated(cases);
}

// The PostgreSQL forms run, and GETUTCDATE() and SYSUTCDATETIME() give UTC
// time whatever the session's time zone; SYSDATETIME() is the local time
// without a zone, SYSDATETIMEOFFSET() the instant with the session's offset.
class CurrentTimePg : public testing_pg::PgTest {};

TEST_F(CurrentTimePg, PostgresFormsRun) {
  struct Case {
    const char* expression;
    const char* test;  // PostgreSQL text after it
  } cases[] = {
      {"GETDATE()", " <= NOW()"},
      {"getutcdate()", " = (NOW() AT TIME ZONE 'UTC')"},
      {"CURRENT_DATE()", " = CAST(NOW() AS DATE)"},
      {"SYSUTCDATETIME()", " = (NOW() AT TIME ZONE 'UTC')"},
      {"SYSDATETIME()", " = NOW()::TIMESTAMP"},
      {"pg_typeof(SYSDATETIME())", " = 'timestamp without time zone'::regtype"},
      {"pg_typeof(SYSDATETIMEOFFSET())", " = 'timestamp with time zone'::regtype"},
  };
  std::string script = "SET TIME ZONE 'America/New_York';\n";
  std::string expected;
  for (const Case& c : cases) {
    ExprCase e{"", c.expression, ""};
    script += "SELECT " + TranslateExpression(e) + c.test + ";\n";
    expected += "t\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

}  // namespace
