// DATEPART, DATENAME, EXTRACT and the single-part functions: SQL Server's
// date parts as PostgreSQL computes them (weeks from Sunday, whole seconds),
// DATENAME through TO_CHAR, and the rewrites of the other targets.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TranslateExpression;

// Every SQL Server part word; the unit follows the letter case of the word,
// the function names that of DATEPART as written.
TEST(DatePartFunctions, DatepartUnitsToPostgres) {
  const ExprCase cases[] = {
      {"", "DATEPART(yy, d)", "DATE_PART('year', d)::INT"},
      {"", "DATEPART(yyyy, d)", "DATE_PART('year', d)::INT"},
      {"", "DATEPART(year, d)", "DATE_PART('year', d)::INT"},
      {"", "DATEPART(YY, d)", "DATE_PART('YEAR', d)::INT"},
      {"", "datepart(yy, d)", "date_part('year', d)::int"},
      {"", "DATEPART(qq, d)", "DATE_PART('quarter', d)::INT"},
      {"", "DATEPART(q, d)", "DATE_PART('quarter', d)::INT"},
      {"", "DATEPART(quarter, d)", "DATE_PART('quarter', d)::INT"},
      {"", "DATEPART(mm, d)", "DATE_PART('month', d)::INT"},
      {"", "DATEPART(m, d)", "DATE_PART('month', d)::INT"},
      {"", "DATEPART(MONTH, d)", "DATE_PART('MONTH', d)::INT"},
      {"", "DATEPART(dd, d)", "DATE_PART('day', d)::INT"},
      {"", "DATEPART(d, d)", "DATE_PART('day', d)::INT"},
      {"", "DATEPART(dy, d)", "DATE_PART('doy', d)::INT"},
      {"", "DATEPART(y, d)", "DATE_PART('doy', d)::INT"},
      {"", "DATEPART(dayofyear, d)", "DATE_PART('doy', d)::INT"},
      {"", "DATEPART(isowk, d)", "DATE_PART('week', d)::INT"},
      {"", "DATEPART(isoww, d)", "DATE_PART('week', d)::INT"},
      {"", "DATEPART(iso_week, d)", "DATE_PART('week', d)::INT"},
      {"", "DATEPART(hh, d)", "DATE_PART('hour', d)::INT"},
      {"", "DATEPART(hour, d)", "DATE_PART('hour', d)::INT"},
      {"", "DATEPART(mi, d)", "DATE_PART('minute', d)::INT"},
      {"", "DATEPART(n, d)", "DATE_PART('minute', d)::INT"},
      {"", "DATEPART(minute, d)", "DATE_PART('minute', d)::INT"},
      // Nanoseconds are the thousands of PostgreSQL's microseconds.
      {"", "DATEPART(ns, d)", "(TRUNC(DATE_PART('microsecond', d))::INT % 1000000 * 1000)"},
      {"", "DATEPART(NANOSECOND, d)", "(TRUNC(DATE_PART('MICROSECOND', d))::INT % 1000000 * 1000)"},
      // Words PostgreSQL has no unit for stay as written.
      {"", "DATEPART(tzoffset, d)", "DATE_PART(tzoffset, d)"},
      // The value is translated as an expression.
      {"DECLARE @d DATETIME;", "DATEPART(hh, @d)", "DATE_PART('hour', v_d)::INT"},
      {"", "DATEPART(hh, GETDATE())", "DATE_PART('hour', NOW())::INT"},
      {"DECLARE @d DATETIME;", "DATEPART(mm, @d) + 1", "DATE_PART('month', v_d)::INT + 1"},
      {"DECLARE @d DATETIME;", "DATEPART(yy, DATEPART(dd, @d))", "DATE_PART('year', DATE_PART('day', v_d)::INT)::INT"},
  };
  ExpectTranslated(cases);
}

// Week days and weeks count from Sunday, SQL Server's default first day;
// seconds are whole, milli- and microseconds the fraction of the second.
TEST(DatePartFunctions, DatepartComputedPartsToPostgres) {
  const ExprCase cases[] = {
      {"", "DATEPART(dw, d)", "(DATE_PART('dow', d) + 1)::INT"},
      {"", "DATEPART(w, d)", "(DATE_PART('dow', d) + 1)::INT"},
      {"", "DATEPART(weekday, d)", "(DATE_PART('dow', d) + 1)::INT"},
      {"", "datepart(DW, d)", "(date_part('DOW', d) + 1)::int"},
      {"", "DATEPART(wk, d)",
       "((DATE_PART('doy', d) + DATE_PART('dow', DATE_TRUNC('year', d)) - 1)::INT / 7 + 1)"},
      {"", "DATEPART(ww, d)",
       "((DATE_PART('doy', d) + DATE_PART('dow', DATE_TRUNC('year', d)) - 1)::INT / 7 + 1)"},
      {"", "datepart(week, d)",
       "((date_part('doy', d) + date_part('dow', date_trunc('year', d)) - 1)::int / 7 + 1)"},
      {"", "DATEPART(WK, d)",
       "((DATE_PART('DOY', d) + DATE_PART('DOW', DATE_TRUNC('YEAR', d)) - 1)::INT / 7 + 1)"},
      // The value is repeated whole, translated.
      {"DECLARE @d DATETIME;", "DATEPART(wk, DATEADD(dd, 1, @d))",
       "((DATE_PART('doy', (v_d + INTERVAL '1 day')) + DATE_PART('dow', DATE_TRUNC('year', (v_d + INTERVAL '1 day'))) "
       "- 1)::INT / 7 + 1)"},
      {"", "DATEPART(ss, d)", "TRUNC(DATE_PART('second', d))::INT"},
      {"", "DATEPART(s, d)", "TRUNC(DATE_PART('second', d))::INT"},
      {"", "DATEPART(second, d)", "TRUNC(DATE_PART('second', d))::INT"},
      {"", "DATEPART(ms, d)", "(TRUNC(DATE_PART('millisecond', d))::INT % 1000)"},
      {"", "DATEPART(millisecond, d)", "(TRUNC(DATE_PART('millisecond', d))::INT % 1000)"},
      {"", "DATEPART(mcs, d)", "(TRUNC(DATE_PART('microsecond', d))::INT % 1000000)"},
      {"", "DATEPART(microsecond, d)", "(TRUNC(DATE_PART('microsecond', d))::INT % 1000000)"},
      // The closing text follows the call, before the operators after it.
      {"", "DATEPART(dw, d) % 7", "(DATE_PART('dow', d) + 1)::INT % 7"},
  };
  ExpectTranslated(cases);
}

TEST(DatePartFunctions, DatepartCallIsMarked) {
  ExprRun run("", "DATEPART(dw, d) + 2");
  EXPECT_TRUE(run.result());
  EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
  EXPECT_EQ(run.output(), "(DATE_PART('dow', d) + 1)::INT + 2");
}

// PostgreSQL has no DATENAME: names of months and week days come from
// TO_CHAR, the other parts are the DATEPART number as text.
TEST(DatePartFunctions, DatenameToPostgres) {
  const ExprCase cases[] = {
      {"", "DATENAME(month, d)", "TO_CHAR(d, 'FMMonth')"},
      {"", "DATENAME(mm, d)", "TO_CHAR(d, 'FMMonth')"},
      {"", "datename(MONTH, d)", "to_char(d, 'FMMonth')"},
      {"", "DATENAME(dw, d)", "TO_CHAR(d, 'FMDay')"},
      {"", "DATENAME(weekday, d)", "TO_CHAR(d, 'FMDay')"},
      {"", "DATENAME(year, d)", "CAST(DATE_PART('year', d) AS VARCHAR)"},
      {"", "datename(dd, d)", "cast(date_part('day', d) as varchar)"},
      {"", "DATENAME(ss, d)", "CAST(TRUNC(DATE_PART('second', d)) AS VARCHAR)"},
      {"", "DATENAME(wk, d)",
       "CAST(((DATE_PART('doy', d) + DATE_PART('dow', DATE_TRUNC('year', d)) - 1)::INT / 7 + 1) AS VARCHAR)"},
      // A name is a string: "+" joins.
      {"DECLARE @s VARCHAR(20); DECLARE @d DATETIME;", "@s + DATENAME(month, @d)",
       "v_s || TO_CHAR(v_d, 'FMMonth')"},
      {"DECLARE @d DATETIME;", "DATENAME(dw, @d) + DATENAME(yy, @d)",
       "TO_CHAR(v_d, 'FMDay') || CAST(DATE_PART('year', v_d) AS VARCHAR)"},
  };
  ExpectTranslated(cases);
}

// SQL Server reads a quoted date in DATEPART and DATENAME as a DATETIME;
// PostgreSQL needs the type said.
TEST(DatePartFunctions, QuotedDatesAreCastForPostgres) {
  const ExprCase cases[] = {
      {"", "DATEPART(month, '2024-03-15')", "DATE_PART('month', CAST('2024-03-15' AS TIMESTAMP))::INT"},
      {"", "datepart(hh, '2024-03-15 10:20')", "date_part('hour', cast('2024-03-15 10:20' as timestamp))::int"},
      {"", "DATEPART(dw, '2024-03-15')", "(DATE_PART('dow', CAST('2024-03-15' AS TIMESTAMP)) + 1)::INT"},
      {"", "DATEPART(wk, '2024-03-15')",
       "((DATE_PART('doy', CAST('2024-03-15' AS TIMESTAMP)) + DATE_PART('dow', DATE_TRUNC('year', "
       "CAST('2024-03-15' AS TIMESTAMP))) - 1)::INT / 7 + 1)"},
      {"", "DATENAME(month, '2024-03-15')", "TO_CHAR(CAST('2024-03-15' AS TIMESTAMP), 'FMMonth')"},
      {"", "DATENAME(dw, '2024-03-15')", "TO_CHAR(CAST('2024-03-15' AS TIMESTAMP), 'FMDay')"},
      {"", "DATENAME(yy, '2024-03-15')", "CAST(DATE_PART('year', CAST('2024-03-15' AS TIMESTAMP)) AS VARCHAR)"},
      // Only a literal alone is cast.
      {"", "DATEPART(mm, d)", "DATE_PART('month', d)::INT"},
  };
  ExpectTranslated(cases);
}

// DATETRUNC keeps its name for the support file's datetrunc, which reads the
// part word as a string, abbreviations too; other targets keep the call.
TEST(DatePartFunctions, DatetruncQuotesItsPart) {
  const ExprCase cases[] = {
      {"DECLARE @d DATE;", "DATETRUNC(month, @d)", "DATETRUNC('month', v_d)"},
      {"", "datetrunc(wk, d) + 1", "datetrunc('wk', d) + 1"},
      {"", "DATETRUNC(iso_week, '2024-03-15')", "DATETRUNC('iso_week', CAST('2024-03-15' AS TIMESTAMP))"},
      {"", "DATETRUNC(hh, DATEADD(mi, 5, d))", "DATETRUNC('hh', (d + INTERVAL '5 minute'))"},
      {"", "DATETRUNC(mm)", "DATETRUNC(mm)"},
  };
  ExpectTranslated(cases);
  const ExprCase sqlserver[] = {{"", "DATETRUNC(month, d)", "DATETRUNC(month, d)"}};
  ExpectTranslated(sqlserver, {.target = SQL_SQLSERVER});
}

// YEAR(x) and the like become EXTRACT; a string literal is read by a CAST,
// as PostgreSQL has no one-argument TO_DATE or TO_TIMESTAMP.
TEST(DatePartFunctions, SinglePartsToPostgres) {
  const ExprCase cases[] = {
      {"", "YEAR(d)", "EXTRACT(YEAR FROM d)::INT"},
      {"", "year(d)", "extract(year from d)::int"},
      {"", "MONTH(d)", "EXTRACT(MONTH FROM d)::INT"},
      {"", "DAY(d)", "EXTRACT(DAY FROM d)::INT"},
      {"DECLARE @d DATETIME;", "YEAR(@d) * 100 + MONTH(@d)", "EXTRACT(YEAR FROM v_d)::INT * 100 + EXTRACT(MONTH FROM v_d)::INT"},
      {"", "YEAR('2024-03-15')", "EXTRACT(YEAR FROM CAST('2024-03-15' AS DATE))::INT"},
      {"", "month('2024-03-15')", "extract(month from cast('2024-03-15' as date))::int"},
      {"", "DAY('2024-03-15')", "EXTRACT(DAY FROM CAST('2024-03-15' AS DATE))::INT"},
      {"", "HOUR('10:20:30')", "EXTRACT(HOUR FROM CAST('10:20:30' AS TIME))::INT"},
      {"", "MINUTE('10:20:30')", "EXTRACT(MINUTE FROM CAST('10:20:30' AS TIME))::INT"},
      {"", "SECOND('10:20:30')", "TRUNC(EXTRACT(SECOND FROM CAST('10:20:30' AS TIME)))::INT"},
      {"", "SECOND(t)", "TRUNC(EXTRACT(SECOND FROM t))::INT"},
      {"", "HOUR(t)", "EXTRACT(HOUR FROM t)::INT"},
      // The others keep their form.
      {"", "EXTRACT(YEAR FROM d)", "EXTRACT(YEAR FROM d)"},
      {"", "QUARTER(d)", "QUARTER(d)"},
      {"", "DAYOFMONTH(d)", "DAYOFMONTH(d)"},
      {"", "DAYNAME(d)", "DAYNAME(d)"},
      {"", "WEEK(d)", "WEEK(d)"},
      {"", "DAYS(d, 2)", "DAYS(d, 2)"},
  };
  ExpectTranslated(cases);
}

// Date parts are integers in SQL Server; DATE_PART and EXTRACT give double
// precision and numeric, so "/" after them would not divide as integers.
TEST(DatePartFunctions, PartsAreIntegers) {
  const ExprCase cases[] = {
      {"DECLARE @d DATETIME;", "(MONTH(@d) + 2) / 3", "(EXTRACT(MONTH FROM v_d)::INT + 2) / 3"},
      {"DECLARE @d DATETIME;", "(DATEPART(mm, @d) + 2) / 3", "(DATE_PART('month', v_d)::INT + 2) / 3"},
      {"DECLARE @d DATETIME;", "datepart(dw, @d) / 2", "(date_part('dow', v_d) + 1)::int / 2"},
      {"DECLARE @d DATETIME;", "DATEPART(ss, @d) / 2", "TRUNC(DATE_PART('second', v_d))::INT / 2"},
      {"DECLARE @d DATETIME;", "SECOND(@d) / 2", "TRUNC(EXTRACT(SECOND FROM v_d))::INT / 2"},
      {"", "YEAR('2024-03-15') / 100", "EXTRACT(YEAR FROM CAST('2024-03-15' AS DATE))::INT / 100"},
      {"", "day(d) / 7", "extract(day from d)::int / 7"},
      // The forms that are integers already, and DATENAME's text, stay.
      {"", "DATEPART(ms, d)", "(TRUNC(DATE_PART('millisecond', d))::INT % 1000)"},
      {"", "DATEPART(wk, d) / 2",
       "((DATE_PART('doy', d) + DATE_PART('dow', DATE_TRUNC('year', d)) - 1)::INT / 7 + 1) / 2"},
      {"", "DATENAME(yy, d)", "CAST(DATE_PART('year', d) AS VARCHAR)"},
      {"", "DATEPART(ns, d) / 2", "(TRUNC(DATE_PART('microsecond', d))::INT % 1000000 * 1000) / 2"},
      // A word glued to the call stays apart from the cast.
      {"", "CASE WHEN a = 1 THEN YEAR(d)END", "CASE WHEN a = 1 THEN EXTRACT(YEAR FROM d)::INT END"},
      {"", "CASE WHEN a = 1 THEN DATEPART(mm, d)ELSE 0 END",
       "CASE WHEN a = 1 THEN DATE_PART('month', d)::INT ELSE 0 END"},
  };
  ExpectTranslated(cases);
}

// Calls without their argument structure: DATEPART falls back to the
// pass-through, the cut-off single-part call is no call.
TEST(DatePartFunctions, MissingArguments) {
  const ExprCase cases[] = {
      {"", "DATEPART(yy)", "DATEPART(yy)"},
      {"", "DATENAME(d)", "DATENAME(d)"},
      {"", "EXTRACT(YEAR d)", "EXTRACT(YEAR d)"},
  };
  ExpectTranslated(cases);
  EXPECT_EQ(TranslateExpression({"", "YEAR(", ""}), "YEAR(");
}

TEST(DatePartFunctions, ToOracle) {
  const ExprCase cases[] = {
      {"", "DATEPART(yy, d)", "TO_NUMBER(TO_CHAR(d, 'yy'))"},
      {"", "DATEPART(mm, '2024-03-15')", "TO_NUMBER(TO_CHAR(TO_DATE('2024-03-15'), 'mm'))"},
      {"", "DATENAME(month, d)", "TO_CHAR(d, 'month')"},
      {"", "YEAR('2024-03-15')", "EXTRACT(YEAR FROM TO_DATE('2024-03-15'))"},
      {"", "SECOND(t)", "TRUNC(EXTRACT(SECOND FROM t))"},
      {"", "QUARTER('2024-03-15')", "TO_NUMBER(TO_CHAR(TO_DATE('2024-03-15'), 'Q'))"},
      {"", "DAYOFYEAR(d)", "TO_NUMBER(TO_CHAR(d, 'ddd'))"},
      {"", "DOW(D)", "TO_NUMBER(TO_CHAR(D, 'D'))"},
      {"", "MONTHNAME(D, 'CLDR181_de_DE')", "TO_CHAR(D, 'MONTH', 'NLS_DATE_LANGUAGE = GERMAN')"},
  };
  ExpectTranslated(cases, {.target = SQL_ORACLE});
  const ExprCase db2[] = {
      {"", "DAYS(D)", "TRUNC(D - DATE '0001-01-02')"},
  };
  ExpectTranslated(db2, {.source = SQL_DB2, .target = SQL_ORACLE});
}

TEST(DatePartFunctions, ToSqlServerAndMySql) {
  const ExprCase sqlserver[] = {
      {"", "HOUR(t)", "DATEPART(HH, t)"},
      {"", "QUARTER(d)", "DATEPART(Q, d)"},
      {"", "DAYOFWEEK(d)", "DATEPART(dw, d)"},
      {"", "DOW(d)", "DATEPART(DW, d)"},
      {"", "DAYOFMONTH(d)", "DAY(d)"},
      {"", "MONTHNAME(d)", "DATENAME(MONTH, d)"},
      {"", "DAYS(d, 3)", "DATEADD(DAY, 3, d)"},
      {"", "DAYS(d, n)", "DAYS(d, n)"},
      {"", "EXTRACT(YEAR FROM d)", "YEAR(d)"},
      {"", "YEAR(d)", "YEAR(d)"},
  };
  ExpectTranslated(sqlserver, {.source = SQL_DB2, .target = SQL_SQLSERVER});
  const ExprCase mysql[] = {
      {"", "DATEPART(yy, d)", "YEAR(d)"},
      {"", "DATEPART(dw, d)", "DAYOFWEEK(d)"},
      {"", "DATENAME(dw, d)", "DAYNAME(d)"},
      {"", "DATENAME(mm, d)", "MONTHNAME(d)"},
      {"", "DATEPART(ms, d)", "CAST(MICROSECOND(d)/1000 AS INT)"},
      {"", "DATEPART(ns, d)", "DATEPART(ns, d)"},
      {"", "EXTRACT(HOUR FROM d)", "HOUR(d)"},
  };
  ExpectTranslated(mysql, {.target = SQL_MYSQL});
}

// DAYOFWEEK_ISO counts from Monday: the function body gets a note on
// SET DATEFIRST; DAYOFWEEK does not ask for one.
TEST(DatePartFunctions, DayofweekIsoAsksForDatefirstNote) {
  ExprRun iso("", "DAYOFWEEK_ISO(d)", SQL_DB2, SQL_SQLSERVER);
  EXPECT_TRUE(SqlParserTestAccess::Routine(iso.parser()).datefirst_used);
  EXPECT_EQ(iso.output(), "DATEPART(dw, d)");
  ExprRun plain("", "DAYOFWEEK(d)", SQL_DB2, SQL_SQLSERVER);
  EXPECT_FALSE(SqlParserTestAccess::Routine(plain.parser()).datefirst_used);
  ExprRun postgres("", "DAYOFWEEK_ISO(d)", SQL_DB2, SQL_POSTGRESQL);
  EXPECT_FALSE(SqlParserTestAccess::Routine(postgres.parser()).datefirst_used);
  EXPECT_EQ(postgres.output(), "DAYOFWEEK_ISO(d)");
}

TEST(DatePartFunctions, InARoutine) {
  std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE p @d DATETIME AS\nBEGIN\n  DECLARE @w INT, @s VARCHAR(30)\n  SET @w = DATEPART(wk, @d)\n"
      "  SET @s = DATENAME(month, @d) + ' ' + CAST(YEAR(@d) AS VARCHAR(4))\nEND");
  EXPECT_NE(out.find("v_w := ((DATE_PART('doy', vd) + DATE_PART('dow', DATE_TRUNC('year', vd)) - 1)::INT / 7 + 1);"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("TO_CHAR(vd, 'FMMonth') || ' ' || CAST(EXTRACT(YEAR FROM vd)::INT AS VARCHAR(4))"), std::string::npos)
      << out;
}

// After SET DATEFIRST the weekday counts from the day it names; 7 (Sunday)
// is SQL Server's default; a variable is read when the routine runs.
TEST(DatePartFunctions, WeekdayFollowsSetDatefirst) {
  const struct {
    const char* set;
    const char* expected;
  } cases[] = {
      {"", "v_w := (DATE_PART('dow', vd) + 1)::INT;"},
      {"  SET DATEFIRST 1\n", "v_w := ((DATE_PART('dow', vd)::INT + 6) % 7 + 1)::INT;"},
      {"  SET DATEFIRST 3;\n", "v_w := ((DATE_PART('dow', vd)::INT + 4) % 7 + 1)::INT;"},
      {"  SET DATEFIRST 7\n", "v_w := (DATE_PART('dow', vd) + 1)::INT;"},
      {"  SET DATEFIRST @f\n", "v_w := ((DATE_PART('dow', vd)::INT + 7 - vf) % 7 + 1)::INT;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    std::string out = testing_sqlparser::ConvertRoutine(std::string("CREATE PROCEDURE p @d DATETIME, @f INT AS\nBEGIN\n") +
                                                        "  DECLARE @w INT\n" + c.set + "  SET @w = DATEPART(dw, @d)\nEND");
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    // The name of the day does not move.
    std::string name = testing_sqlparser::ConvertRoutine(std::string("CREATE PROCEDURE p @d DATETIME, @f INT AS\nBEGIN\n") +
                                                         "  DECLARE @s VARCHAR(10)\n" + c.set + "  SET @s = DATENAME(weekday, @d)\nEND");
    EXPECT_NE(name.find("v_s := TO_CHAR(vd, 'FMDay');"), std::string::npos) << name;
  }
}

// DATETRUNC's week starts on the day SET DATEFIRST names; its other parts
// do not move.
TEST(DatePartFunctions, DatetruncWeekFollowsSetDatefirst) {
  const struct {
    const char* set;
    const char* call;
    const char* expected;
  } cases[] = {
      {"", "DATETRUNC(week, @d)", "v_t := DATETRUNC('week', vd);"},
      {"  SET DATEFIRST 1\n", "DATETRUNC(wk, @d)", "v_t := DATETRUNC('wk', vd, 1);"},
      {"  SET DATEFIRST @f\n", "DATETRUNC(ww, '2024-05-15')", "v_t := DATETRUNC('ww', CAST('2024-05-15' AS TIMESTAMP), vf);"},
      {"  SET DATEFIRST 1\n", "DATETRUNC(month, @d)", "v_t := DATETRUNC('month', vd);"},
      {"  SET DATEFIRST 1\n", "DATETRUNC(iso_week, @d)", "v_t := DATETRUNC('iso_week', vd);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    std::string out = testing_sqlparser::ConvertRoutine(std::string("CREATE PROCEDURE p @d DATETIME2, @f INT AS\nBEGIN\n") +
                                                        "  DECLARE @t DATETIME2\n" + c.set + "  SET @t = " + c.call +
                                                        "\nEND");
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

}  // namespace
