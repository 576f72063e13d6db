// DATE_FORMAT, DATEFORMAT, MDY, LAST_DAY, NEXT_DAY, ROUND_TIMESTAMP,
// TRUNC_TIMESTAMP, TODATETIMEOFFSET, DATEFROMPARTS, DATETIMEFROMPARTS and
// EOMONTH by target.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/pg_load.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;
using testing_sqlparser::TranslateExpression;

// PostgreSQL keeps every call, with its arguments translated.
TEST(DateOther, PostgresKeepsTheCalls) {
  const char* declarations = "DECLARE @d INT; DECLARE @f VARCHAR(9);";
  const ExprCase cases[] = {
      {declarations, "DATE_FORMAT(@d, '%Y-%m-%d')", "DATE_FORMAT(v_d, '%Y-%m-%d')"},
      {declarations, "DATEFORMAT(@d, 'yyyymmdd')", "DATEFORMAT(v_d, 'yyyymmdd')"},
      {declarations, "MDY(1, 31, 2024)", "MDY(1, 31, 2024)"},
      {declarations, "LAST_DAY(@d)", "LAST_DAY(v_d)"},
      {declarations, "NEXT_DAY(@d, 'MONDAY')", "NEXT_DAY(v_d, 'MONDAY')"},
      {declarations, "ROUND_TIMESTAMP(@d)", "ROUND_TIMESTAMP(v_d)"},
      {declarations, "TRUNC_TIMESTAMP(@d, 'MM')", "TRUNC_TIMESTAMP(v_d, 'MM')"},
      {declarations, "TODATETIMEOFFSET(@d, '+01:00')", "TODATETIMEOFFSET(v_d, '+01:00')"},
      // A format that is no literal is an expression of its own.
      {declarations, "DATEFORMAT(@d, @f)", "DATEFORMAT(v_d, v_f)"},
      {declarations, "DATEFORMAT(@d, @f + 'x') + 'y'", "DATEFORMAT(v_d, v_f || 'x') || 'y'"},
  };
  ExpectTranslated(cases);
}

// DATEFROMPARTS is PostgreSQL's MAKE_DATE; EOMONTH and DATETIMEFROMPARTS keep
// their names for the support file.
TEST(DateOther, SqlServerDatesFromParts) {
  const ExprCase cases[] = {
      {"", "DATEFROMPARTS(2024, 2, 29)", "MAKE_DATE(2024, 2, 29)"},
      {"DECLARE @y INT;", "datefromparts(@y, MONTH(d), 1)", "make_date(v_y, EXTRACT(MONTH FROM d)::INT, 1)"},
      {"DECLARE @d DATETIME;", "EOMONTH(@d)", "EOMONTH(v_d)"},
      {"DECLARE @d DATETIME;", "EOMONTH(@d, -1)", "EOMONTH(v_d, -1)"},
      {"", "DATETIMEFROMPARTS(2024, 1, 2, 3, 4, 5, 6)", "DATETIMEFROMPARTS(2024, 1, 2, 3, 4, 5, 6)"},
  };
  ExpectTranslated(cases);
  const TargetCase others[] = {
      {SQL_SQLSERVER, SQL_SQLSERVER, "DATEFROMPARTS(2024, 2, 29)", "DATEFROMPARTS(2024, 2, 29)"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATEFROMPARTS(2024, 2, 29)", "DATEFROMPARTS(2024, 2, 29)"},
  };
  ExpectTranslated(others);
}

// SWITCHOFFSET read as a date or time gives the local time at its offset
// (switchoffset_local), where its timestamptz would be read in the
// session's time zone; kept whole or inside a longer value it stays the
// instant.
TEST(DateOther, SwitchoffsetReadAsLocalTime) {
  const char* declarations = "DECLARE @t DATETIMEOFFSET;";
  const ExprCase cases[] = {
      {declarations, "CAST(SWITCHOFFSET(@t, '+05:30') AS DATETIME2)",
       "CAST(SWITCHOFFSET_LOCAL(v_t, '+05:30') AS TIMESTAMP(6))"},
      {declarations, "CONVERT(DATE, switchoffset(@t, '-08:00'))", "CAST(switchoffset_local(v_t, '-08:00') AS DATE)"},
      {declarations, "DATEPART(hour, SWITCHOFFSET(@t, '+05:30'))",
       "DATE_PART('hour', SWITCHOFFSET_LOCAL(v_t, '+05:30'))::INT"},
      {declarations, "DAY(SWITCHOFFSET(@t, '+05:30'))", "EXTRACT(DAY FROM SWITCHOFFSET_LOCAL(v_t, '+05:30'))::INT"},
      {declarations, "SWITCHOFFSET(@t, '+05:30')", "SWITCHOFFSET(v_t, '+05:30')"},
      {declarations, "DATEPART(hour, DATEADD(hour, 1, SWITCHOFFSET(@t, '+05:30')))",
       "DATE_PART('hour', (SWITCHOFFSET(v_t, '+05:30') + INTERVAL '1 hour'))::INT"},
  };
  ExpectTranslated(cases);
}

// The formatting calls give a string, so "+" after them joins.
TEST(DateOther, FormattingCallsAreStrings) {
  const ExprCase cases[] = {
      {"", "DATE_FORMAT(d, '%Y') + 'x'", "DATE_FORMAT(d, '%Y') || 'x'"},
      {"", "DATEFORMAT(d, 'yyyy') + 'x'", "DATEFORMAT(d, 'yyyy') || 'x'"},
      {"", "LAST_DAY(d) + 1", "LAST_DAY(d) + 1"},
  };
  ExpectTranslated(cases);
  ExprRun literal("", "DATEFORMAT('2024-01-02', 'yyyymmdd')");
  EXPECT_EQ(literal.first()->may_be_null, 0);
  ExprRun column("", "DATEFORMAT(d, 'yyyymmdd')");
  EXPECT_EQ(column.first()->may_be_null, 1);
}

TEST(DateOther, DateformatBecomesConvertForSqlServer) {
  const TargetCase cases[] = {
      {SQL_SQLSERVER, "DATEFORMAT(d, 'yyyymmdd')", "CONVERT(VARCHAR(8), d, 112)"},
      {SQL_SQLSERVER, "DATEFORMAT(d, 'YYYY-MM-DD')", "CONVERT(VARCHAR(10), d, 120)"},
      {SQL_SQLSERVER, "dateformat(d, 'YYYY/MM/DD')", "convert(varchar(10), d, 111)"},
      {SQL_SQLSERVER, "DATEFORMAT(d, 'dd.mm.yyyy')", "DATEFORMAT(d, 'dd.mm.yyyy')"},
      {SQL_ORACLE, "DATEFORMAT(d, 'dd.mm.yyyy')", "TO_CHAR(d, 'dd.mm.yyyy')"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

TEST(DateOther, DateFormatMasksForOracleAndDb2) {
  const TargetCase cases[] = {
      {SQL_ORACLE, "DATE_FORMAT(d, '%Y-%m-%d')", "TO_CHAR(d, 'YYYY-MM-DD')"},
      {SQL_DB2, "DATE_FORMAT(d, '%Y-%m-%d')", "VARCHAR_FORMAT(d, 'YYYY-MM-DD')"},
      {SQL_ORACLE, "DATE_FORMAT(d, '%y %M %T')", "TO_CHAR(d, 'RR MONTH HH24:MI:SS')"},
      {SQL_ORACLE, "DATE_FORMAT(d, '%H:%i')", "TO_CHAR(d, '%H:%i')"},
      {SQL_POSTGRESQL, "DATE_FORMAT(d, '%T')", "DATE_FORMAT(d, '%T')"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

TEST(DateOther, OracleNames) {
  const TargetCase cases[] = {
      {SQL_ORACLE, "MDY(1, 31, 2024)", "DATE '2024-1-31'"},
      {SQL_ORACLE, "MDY(m, d, y)",
       "TO_DATE(TO_CHAR(m, 'FM09') || TO_CHAR(d, 'FM09') || TO_CHAR(y, 'FM0009'), 'MMDDYYYY')"},
      // Only plain numbers make a literal.
      {SQL_ORACLE, "MDY(1 + 1, 3, 2024)",
       "TO_DATE(TO_CHAR(1 + 1, 'FM09') || TO_CHAR(3, 'FM09') || TO_CHAR(2024, 'FM0009'), 'MMDDYYYY')"},
      {SQL_ORACLE, "ROUND_TIMESTAMP(t)", "ROUND(t)"},
      {SQL_ORACLE, "TRUNC_TIMESTAMP(t, 'MM')", "TRUNC(t, 'MM')"},
      {SQL_ORACLE, "TODATETIMEOFFSET(t, '+01:00')", "FROM_TZ(t, '+01:00')"},
      {SQL_ORACLE, "LAST_DAY(t)", "LAST_DAY(t)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

// Short calls are not rewritten: MDY and NEXT_DAY go to the pass-through,
// TODATETIMEOFFSET and TRUNC_TIMESTAMP (S to Z) are no calls at all.
TEST(DateOther, ShortCallsAreNotRewritten) {
  const TargetCase cases[] = {
      {SQL_ORACLE, "MDY(1, 31)", "MDY(1, 31)"},
      {SQL_ORACLE, "NEXT_DAY(t)", "NEXT_DAY(t)"},
      {SQL_ORACLE, "TODATETIMEOFFSET(t)", "TODATETIMEOFFSET(t)"},
      {SQL_ORACLE, "TRUNC_TIMESTAMP(t, )", "TRUNC_TIMESTAMP(t, )"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
  ExprRun run("", "TODATETIMEOFFSET(t)", SQL_SQLSERVER, SQL_ORACLE);
  EXPECT_FALSE(run.result() && run.first()->type == TOKEN_FUNCTION);
}

// EOMONTH, DATEFROMPARTS and DATETIMEFROMPARTS give SQL Server's dates: the
// month's last day after the months are added, a leap day, and DATETIME's
// milliseconds in steps of 1/300 second.
class DateOtherPg : public testing_pg::PgTest {};

TEST_F(DateOtherPg, DatesFromPartsRunInPostgres) {
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"EOMONTH('2024-02-10')", "2024-02-29"},
      {"EOMONTH(d)", "2024-01-31"},
      {"EOMONTH(d, 1)", "2024-02-29"},
      {"EOMONTH(d, -2)", "2023-11-30"},
      {"EOMONTH(d, 13)", "2025-02-28"},
      {"EOMONTH(CAST(d AS DATE), 3)", "2024-04-30"},
      {"DAY(EOMONTH(SYSDATETIMEOFFSET())) >= 28", "t"},
      {"DATEFROMPARTS(2024, 2, 29)", "2024-02-29"},
      {"DATEFROMPARTS(YEAR(d), MONTH(d), 1)", "2024-01-01"},
      {"DATETIMEFROMPARTS(2024, 1, 31, 23, 59, 59, 998)", "2024-01-31 23:59:59.997"},
      {"DATETIMEFROMPARTS(2024, 1, 31, 1, 2, 3, 5)", "2024-01-31 01:02:03.007"},
      {"DATETIMEFROMPARTS(2024, 1, 31, 1, 2, 3, 2)", "2024-01-31 01:02:03.003"},
      {"DATETIMEFROMPARTS(2024, 1, 31, 1, 2, 3, 1)", "2024-01-31 01:02:03"},
      {"DATETIMEFROMPARTS(2024, 1, 31, 1, 2, 3, NULL) IS NULL", "t"},
  };
  std::string script = testing_pg::kCheckBodies;
  std::string expected;
  for (const Case& c : cases) {
    ExprCase e{"", c.expression, ""};
    script += "SELECT " + TranslateExpression(e) + " FROM (SELECT TIMESTAMP '2024-01-31 23:30:00' AS d) AS t;\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
  // A day the month lacks and a year before DATETIME's range are errors.
  for (const char* failing : {"DATEFROMPARTS(2023, 2, 29)", "DATETIMEFROMPARTS(1700, 1, 1, 0, 0, 0, 0)",
                              "DATETIMEFROMPARTS(2024, 1, 1, 24, 0, 0, 0)"}) {
    SCOPED_TRACE(failing);
    errors.clear();
    testing_pg::PgServer::Get().RunScript("SELECT " + TranslateExpression({"", failing, ""}) + ";\n", &errors);
    EXPECT_NE(errors.find("ERROR"), std::string::npos) << errors;
  }
}

}  // namespace
