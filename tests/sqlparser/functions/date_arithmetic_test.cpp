// DATEADD, DATEDIFF and the other date arithmetic functions by target.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/pg_load.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;
using testing_sqlparser::TranslateExpression;

// A count written as a plain number goes inside the interval's quotes; anything else multiplies an
// interval of one unit. An expression count is put in parentheses, since INTERVAL '1 day' * k - 1
// would multiply k alone. A nested DATEADD brings its own parentheses and so ends up with two
// pairs. The unit's letter case follows the part word, so DD gives DAY, while the word INTERVAL
// follows the function name.
TEST(DateArithmetic, DateaddBecomesIntervalArithmetic) {
  // A row holds the declarations in scope, the T-SQL expression and the PostgreSQL text expected
  // for it. A declared variable such as @k comes out as v_k; a bare name such as d or k is a
  // column of unknown type.
  const ExprCase cases[] = {
      {"", "DATEADD(dd, 1, d)", "(d + INTERVAL '1 day')"},
      {"", "DATEADD(DD, 7, d)", "(d + INTERVAL '7 DAY')"},
      {"", "dateadd(mm, 3, d)", "(d + interval '3 month')"},
      {"DECLARE @k INT;", "DATEADD(dd, @k, d)", "(d + INTERVAL '1 day' * v_k)"},
      {"", "DATEADD(dd, k - 1, d)", "(d + INTERVAL '1 day' * (k - 1))"},
      // A count that begins with a number and goes on is an expression.
      {"", "DATEADD(dd, 1 + k, d)", "(d + INTERVAL '1 day' * (1 + k))"},
      {"", "DATEADD(hh, -2, d)", "(d + INTERVAL '-2 hour')"},
      {"", "DATEADD(dd, 1, GETDATE())", "(NOW() + INTERVAL '1 day')"},
      {"", "DATEADD(mi, DATEADD(dd, 1, a), b)", "(b + INTERVAL '1 minute' * ((a + INTERVAL '1 day')))"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// Every part word gets a unit PostgreSQL reads; a quarter is three months.
TEST(DateArithmetic, DateaddPartWordsBecomeIntervalUnits) {
  // PostgreSQL is given no quarter unit here, so the factor three goes into the number when it is
  // written out (2 quarters become '6 month', -1 becomes '-3 month') and into the interval when it
  // is not ('3 month' * k). The replacement unit still copies the case of the part word: YYYY
  // gives YEAR and Quarter gives Month. The day-of-year and weekday words add plain days.
  const ExprCase cases[] = {
      {"", "DATEADD(year, 1, d)", "(d + INTERVAL '1 year')"},
      {"", "DATEADD(yy, 1, d)", "(d + INTERVAL '1 year')"},
      {"", "DATEADD(YYYY, 1, d)", "(d + INTERVAL '1 YEAR')"},
      {"", "DATEADD(qq, 2, d)", "(d + INTERVAL '6 month')"},
      {"", "DATEADD(q, k, d)", "(d + INTERVAL '3 month' * k)"},
      {"", "DATEADD(Quarter, 1, d)", "(d + INTERVAL '3 Month')"},
      {"", "DATEADD(qq, -1, d)", "(d + INTERVAL '-3 month')"},
      {"", "DATEADD(m, 1, d)", "(d + INTERVAL '1 month')"},
      {"", "DATEADD(wk, 1, d)", "(d + INTERVAL '1 week')"},
      {"", "DATEADD(ww, 1, d)", "(d + INTERVAL '1 week')"},
      {"", "DATEADD(day, 1, d)", "(d + INTERVAL '1 day')"},
      {"", "DATEADD(d, 1, d)", "(d + INTERVAL '1 day')"},
      {"", "DATEADD(dy, 1, d)", "(d + INTERVAL '1 day')"},
      {"", "DATEADD(y, 1, d)", "(d + INTERVAL '1 day')"},
      {"", "DATEADD(dw, 1, d)", "(d + INTERVAL '1 day')"},
      {"", "DATEADD(w, 1, d)", "(d + INTERVAL '1 day')"},
      {"", "DATEADD(hh, 2, d)", "(d + INTERVAL '2 hour')"},
      {"", "DATEADD(mi, 5, d)", "(d + INTERVAL '5 minute')"},
      {"", "DATEADD(n, 5, d)", "(d + INTERVAL '5 minute')"},
      {"", "DATEADD(ss, 30, d)", "(d + INTERVAL '30 second')"},
      {"", "DATEADD(s, 30, d)", "(d + INTERVAL '30 second')"},
      {"", "DATEADD(ms, 500, d)", "(d + INTERVAL '500 millisecond')"},
      {"", "DATEADD(mcs, 5, d)", "(d + INTERVAL '5 microsecond')"},
      // No unit: the word stays as written.
      {"", "DATEADD(ns, 5, d)", "(d + INTERVAL '5 ns')"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// A quarter's count is multiplied into months only while the product fits 64
// bits; past that the count multiplies the interval as it is written.
TEST(DateArithmetic, DateaddCountsPastTheLimitsStayAsWritten) {
  // The largest signed 64-bit number is 9223372036854775807. A count of 3074457345618258602 times
  // 3 gives 9223372036854775806, which fits; one more gives 9223372036854775809, which does not,
  // so the factor stays in the interval and the count is copied digit for digit, sign included.
  // The negative side turns at the same magnitude. Leading zeros do not matter: 0003 becomes 9
  // months. Units with no factor need no arithmetic, so even a twenty-digit count is just copied.
  const ExprCase cases[] = {
      {"", "DATEADD(qq, 3074457345618258602, d)", "(d + INTERVAL '9223372036854775806 month')"},
      {"", "DATEADD(QUARTER, 3074457345618258603, d)", "(d + INTERVAL '3 MONTH' * 3074457345618258603)"},
      {"", "DATEADD(q, -3074457345618258602, d)", "(d + INTERVAL '-9223372036854775806 month')"},
      {"", "DATEADD(q, -3074457345618258603, d)", "(d + INTERVAL '3 month' * -3074457345618258603)"},
      {"", "DATEADD(qq, +3074457345618258603, d)", "(d + INTERVAL '3 month' * +3074457345618258603)"},
      {"", "DATEADD(qq, 9223372036854775807, d)", "(d + INTERVAL '3 month' * 9223372036854775807)"},
      {"", "DATEADD(qq, 99999999999999999999, d)", "(d + INTERVAL '3 month' * 99999999999999999999)"},
      {"", "DATEADD(qq, -99999999999999999999, d)", "(d + INTERVAL '3 month' * -99999999999999999999)"},
      {"", "DATEADD(qq, 0003, d)", "(d + INTERVAL '9 month')"},
      // Units without a factor keep any count as written.
      {"", "DATEADD(wk, 99999999999999999999, d)", "(d + INTERVAL '99999999999999999999 week')"},
      {"", "DATEADD(dd, -9223372036854775809, d)", "(d + INTERVAL '-9223372036854775809 day')"},
      {"", "DATEADD(mm, 9223372036854775807, d)", "(d + INTERVAL '9223372036854775807 month')"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// SQL Server truncates a count toward zero; a fraction that is only known
// when the routine runs is cut by TRUNC, from a FLOAT or DECIMAL variable too.
TEST(DateArithmetic, DateaddCountsAreTruncated) {
  // FLOAT, REAL and DECIMAL variables can hold a fraction and so call for TRUNC; the INT is there
  // to show the case that does not.
  const char* declare = "DECLARE @f FLOAT, @r REAL, @m DECIMAL(5, 2), @i INT;";
  // A plain decimal is cut while translating, and before the quarter's factor is applied: 1.5
  // quarters become 1 and then 3 months, not 4.5 months. A count of -.5 becomes 0 without a minus
  // sign. A number with an exponent cannot be cut at its point, because 1.5e1 is 15 and not 1, so
  // it is left to TRUNC. In an expression, one fractional literal or variable is enough to bring
  // TRUNC in, and its parentheses then serve as the grouping.
  const ExprCase cases[] = {
      {"", "DATEADD(dd, 1.7, d)", "(d + INTERVAL '1 day')"},
      {"", "DATEADD(dd, -1.7, d)", "(d + INTERVAL '-1 day')"},
      {"", "DATEADD(dd, 0.5, d)", "(d + INTERVAL '0 day')"},
      {"", "DATEADD(dd, -.5, d)", "(d + INTERVAL '0 day')"},
      {"", "DATEADD(dd, 2., d)", "(d + INTERVAL '2 day')"},
      {"", "DATEADD(qq, 1.5, d)", "(d + INTERVAL '3 month')"},
      {"", "DATEADD(qq, -1.9, d)", "(d + INTERVAL '-3 month')"},
      {"", "DATEADD(dd, 1.5e1, d)", "(d + INTERVAL '1 day' * TRUNC(1.5e1))"},
      {"", "DATEADD(hh, k * 0.75, d)", "(d + INTERVAL '1 hour' * TRUNC(k * 0.75))"},
      {"", "DATEADD(qq, 99999999999999999999.5, d)", "(d + INTERVAL '3 month' * TRUNC(99999999999999999999.5))"},
      {declare, "DATEADD(hh, @f, d)", "(d + INTERVAL '1 hour' * TRUNC(v_f))"},
      {declare, "DATEADD(mi, -@r, d)", "(d + INTERVAL '1 minute' * TRUNC(-v_r))"},
      {declare, "DATEADD(dd, @m + @i, d)", "(d + INTERVAL '1 day' * TRUNC(v_m + v_i))"},
      // Whole counts need no TRUNC.
      {"", "DATEADD(hh, k / 2, d)", "(d + INTERVAL '1 hour' * (k / 2))"},
      {declare, "DATEADD(hh, @i, d)", "(d + INTERVAL '1 hour' * v_i)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// A DATEADD is one term, so that a call inside another adds in SQL Server's
// order; a quoted date is read as a timestamp.
TEST(DateArithmetic, DateaddIsOneTerm) {
  // The order of the additions matters at month ends. For d = 2024-01-31, going back 30 days first
  // gives 2024-01-01 and then 2024-02-01; adding the month first would give 2024-02-29 and then
  // 2024-01-30. The cast on a quoted date is needed because PostgreSQL would otherwise try to read
  // an untyped string next to an interval as an interval too.
  const ExprCase cases[] = {
      {"", "DATEADD(month, 1, DATEADD(day, 1 - DAY(d), d))",
       "((d + INTERVAL '1 day' * (1 - EXTRACT(DAY FROM d)::INT)) + INTERVAL '1 month')"},
      {"", "DATEADD(dd, -1, DATEADD(mm, 1, d))", "((d + INTERVAL '1 month') + INTERVAL '-1 day')"},
      {"", "DATEADD(dd, 1, d) - 1", "(d + INTERVAL '1 day') - INTERVAL '1 day'"},
      {"", "DATEADD(dd, 1, '2024-01-31')", "(CAST('2024-01-31' AS TIMESTAMP) + INTERVAL '1 day')"},
      {"", "dateadd(hh, k, '2024-01-31 10:00')", "(cast('2024-01-31 10:00' as timestamp) + interval '1 hour' * k)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// Comments inside the call stay where they were, never inside the interval's
// quotes.
TEST(DateArithmetic, DateaddKeepsCommentsOutsideTheInterval) {
  // The call lists unit, count and date, but the result starts with the date, so a comment beside
  // the unit or a plain count moves in front of the date. A comment within an expression count
  // travels with that expression. The line comment has to keep its line break, or the rest of the
  // interval arithmetic would become part of the comment.
  const ExprCase cases[] = {
      {"", "DATEADD(dd /* unit */, 1, d)", "( /* unit */ d + INTERVAL '1 day')"},
      {"", "DATEADD(dd, 1 /* one */, d)", "( /* one */ d + INTERVAL '1 day')"},
      {"", "DATEADD(/* u */ dd, k, d)", "(/* u */ d + INTERVAL '1 day' * k)"},
      {"", "DATEADD(dd, k /* c */ + 1, d)", "(d + INTERVAL '1 day' * (k /* c */ + 1))"},
      {"", "DATEADD(dd, 1, d /* c */)", "(d /* c */ + INTERVAL '1 day')"},
      {"", "DATEADD(dd -- unit\n, 1, d)", "( -- unit\n d + INTERVAL '1 day')"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// The part word picks the function's name and then drops out of the argument list, which leaves
// the blank after the opening parenthesis. Abbreviations and full words meet in one function: dy,
// y, dw, w, weekday and dayofyear all count days. The name keeps the case of the call, so datediff
// gives datediff_day.
TEST(DateArithmetic, DatediffCallsTheFunctionOfItsUnit) {
  // The last row guards the reading of day numbers: a start of 0 alone would become a timestamp,
  // but 1 + k is an expression whose first token happens to be a number, so it must stay whole. An
  // unknown word such as fortnight leaves the call alone, including its name and first argument.
  const ExprCase cases[] = {
      {"", "DATEDIFF(dd, a, b)", "DATEDIFF_DAY( a, b)"},
      {"", "datediff(dd, a, b)", "datediff_day( a, b)"},
      {"DECLARE @a INT; DECLARE @b INT;", "DATEDIFF(day, @a, @b)", "DATEDIFF_DAY( v_a, v_b)"},
      {"", "DATEDIFF(year, a, b)", "DATEDIFF_YEAR( a, b)"},
      {"", "DATEDIFF(yy, a, b)", "DATEDIFF_YEAR( a, b)"},
      {"", "DATEDIFF(yyyy, a, b)", "DATEDIFF_YEAR( a, b)"},
      {"", "DATEDIFF(month, a, b)", "DATEDIFF_MONTH( a, b)"},
      {"", "DATEDIFF(mm, a, b)", "DATEDIFF_MONTH( a, b)"},
      {"", "DATEDIFF(m, a, b)", "DATEDIFF_MONTH( a, b)"},
      {"", "DATEDIFF(d, a, b)", "DATEDIFF_DAY( a, b)"},
      {"", "DATEDIFF(dy, a, b)", "DATEDIFF_DAY( a, b)"},
      {"", "DATEDIFF(y, a, b)", "DATEDIFF_DAY( a, b)"},
      {"", "DATEDIFF(hour, a, b)", "DATEDIFF_HOUR( a, b)"},
      {"", "DATEDIFF(hh, a, b)", "DATEDIFF_HOUR( a, b)"},
      {"", "DATEDIFF(minute, a, b)", "DATEDIFF_MINUTE( a, b)"},
      {"", "DATEDIFF(mi, a, b)", "DATEDIFF_MINUTE( a, b)"},
      {"", "DATEDIFF(n, a, b)", "DATEDIFF_MINUTE( a, b)"},
      {"", "DATEDIFF(second, a, b)", "DATEDIFF_SECOND( a, b)"},
      {"", "DATEDIFF(ss, a, b)", "DATEDIFF_SECOND( a, b)"},
      {"", "DATEDIFF(s, a, b)", "DATEDIFF_SECOND( a, b)"},
      {"", "DATEDIFF(week, a, b)", "DATEDIFF_WEEK( a, b)"},
      {"", "DATEDIFF(wk, a, b)", "DATEDIFF_WEEK( a, b)"},
      {"", "DATEDIFF(ww, a, b)", "DATEDIFF_WEEK( a, b)"},
      {"", "DATEDIFF(quarter, a, b)", "DATEDIFF_QUARTER( a, b)"},
      {"", "DATEDIFF(qq, a, b)", "DATEDIFF_QUARTER( a, b)"},
      {"", "DATEDIFF(q, a, b)", "DATEDIFF_QUARTER( a, b)"},
      {"", "DATEDIFF(weekday, a, b)", "DATEDIFF_DAY( a, b)"},
      {"", "DATEDIFF(dw, a, b)", "DATEDIFF_DAY( a, b)"},
      {"", "DATEDIFF(w, a, b)", "DATEDIFF_DAY( a, b)"},
      {"", "DATEDIFF(dayofyear, a, b)", "DATEDIFF_DAY( a, b)"},
      {"", "DATEDIFF(millisecond, a, b)", "DATEDIFF_MILLISECOND( a, b)"},
      {"", "DATEDIFF(ms, a, b)", "DATEDIFF_MILLISECOND( a, b)"},
      {"", "DATEDIFF(microsecond, a, b)", "DATEDIFF_MICROSECOND( a, b)"},
      {"", "DATEDIFF(mcs, a, b)", "DATEDIFF_MICROSECOND( a, b)"},
      {"", "DATEDIFF(nanosecond, a, b)", "DATEDIFF_NANOSECOND( a, b)"},
      {"", "DATEDIFF(ns, a, b)", "DATEDIFF_NANOSECOND( a, b)"},
      // A word that is no unit keeps the call as written.
      {"", "DATEDIFF(fortnight, a, b)", "DATEDIFF(fortnight, a, b)"},
      // A start that begins with a number and goes on.
      {"", "DATEDIFF(dd, 1 + k, b)", "DATEDIFF_DAY( 1 + k, b)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// DATEDIFF_BIG counts through one function, which takes the unit as text.
TEST(DateArithmetic, DatediffBigNamesItsUnit) {
  // The abbreviation is spelled out as the full unit name in quotes, so ss becomes 'second' and wk
  // becomes 'week'. The date arguments get the same treatment as DATEDIFF's: a quoted date is
  // cast, 0 becomes 1900-01-01 and the current time loses its time zone. With an unknown unit the
  // word stays bare, not quoted.
  const ExprCase cases[] = {
      {"", "DATEDIFF_BIG(ss, a, b)", "DATEDIFF_BIG('second', a, b)"},
      {"", "datediff_big(millisecond, '2024-01-01', b)",
       "datediff_big('millisecond', cast('2024-01-01' as timestamp), b)"},
      {"", "DATEDIFF_BIG(wk, 0, GETDATE())", "DATEDIFF_BIG('week', TIMESTAMP '1900-01-01', CAST(NOW() AS TIMESTAMP))"},
      {"", "DATEDIFF_BIG(ns, a, b) / 1000", "DATEDIFF_BIG('nanosecond', a, b) / 1000"},
      {"", "DATEDIFF_BIG(fortnight, a, b)", "DATEDIFF_BIG(fortnight, a, b)"},
  };
  ExpectTranslated(cases);
}

// DATEDIFF's functions read a quoted date, the current time and a DATE as
// timestamps, which count no daylight-saving hour.
TEST(DateArithmetic, DatediffReadsDatesAsTimestamps) {
  // NOW() and CURRENT_TIMESTAMP carry a time zone in PostgreSQL, so they are cast to plain
  // timestamps. The DATEADD of a DATE gets two casts: the inner one restores the DATE that
  // interval arithmetic turned into a timestamp, the outer one makes it the timestamp that
  // DATEDIFF wants. An argument whose type is not known, such as a + 1, gets no cast.
  const ExprCase cases[] = {
      {"", "DATEDIFF(hh, '2024-03-10', b)", "DATEDIFF_HOUR( CAST('2024-03-10' AS TIMESTAMP), b)"},
      {"", "datediff(dd, a, getdate())", "datediff_day( a, cast(now() as timestamp))"},
      {"", "DATEDIFF(mi, CURRENT_TIMESTAMP, b)", "DATEDIFF_MINUTE( CAST(CURRENT_TIMESTAMP AS TIMESTAMP), b)"},
      {"DECLARE @d DATE;", "DATEDIFF(hh, DATEADD(dd, 1, @d), b)",
       "DATEDIFF_HOUR( CAST(CAST(v_d + INTERVAL '1 day' AS DATE) AS TIMESTAMP), b)"},
      // Timestamps and other expressions stay as they are.
      {"DECLARE @a DATETIME;", "DATEDIFF(hh, @a, b)", "DATEDIFF_HOUR( v_a, b)"},
      {"", "DATEDIFF(dd, a + 1, b)", "DATEDIFF_DAY( a + 1, b)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// The type of an argument can also come from the routine's parameter list and not from a DECLARE.
// This converts a whole function to check that the DATE parameter is cast and the DATETIME one is
// not, in either argument position.
TEST(DateArithmetic, DatediffReadsDateParametersAsTimestamps) {
  // Parameters come out as va and vb here, without the underscore that declared variables get.
  std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE FUNCTION f (@a DATE, @b DATETIME) RETURNS INT AS\nBEGIN\n"
      "  RETURN DATEDIFF(hh, @a, @b) + DATEDIFF(hh, @b, @a)\nEND");
  // The expression sits inside a complete converted routine, so the test searches for it and
  // prints the whole output when it is absent.
  EXPECT_NE(out.find("DATEDIFF_HOUR( CAST(va AS TIMESTAMP), vb) + DATEDIFF_HOUR( vb, CAST(va AS TIMESTAMP))"),
            std::string::npos)
      << out;
}

// A date written as a number counts days from 1900-01-01.
TEST(DateArithmetic, DayNumbersBecomeTimestamps) {
  // A literal becomes 1900-01-01 plus that many days, and 0 needs no interval at all. When the
  // number is a DATEDIFF or an integer variable, it multiplies a one-day interval instead. The
  // interval made for the day number takes its case from the function name, the one for the count
  // from the part word, which is why DATEADD(dd, 1, 5) has both DAY and day. A date of -1 means
  // 1899-12-31, from which adding whole months lands on a month's last day.
  const ExprCase cases[] = {
      {"", "DATEDIFF(dd, 0, d)", "DATEDIFF_DAY( TIMESTAMP '1900-01-01', d)"},
      {"", "datediff(mm, 0, d)", "datediff_month( timestamp '1900-01-01', d)"},
      {"", "DATEDIFF(dd, d, 2)", "DATEDIFF_DAY( d, TIMESTAMP '1900-01-01' + INTERVAL '2 DAY')"},
      {"", "DATEADD(DD, DATEDIFF(DD, 0, d), 0)",
       "(TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * (DATEDIFF_DAY( TIMESTAMP '1900-01-01', d)))"},
      {"", "dateadd(mm, datediff(mm, 0, d) + 1, -1)",
       "(timestamp '1900-01-01' + interval '-1 day' + interval '1 month' * (datediff_month( timestamp '1900-01-01', d) + 1))"},
      {"", "DATEADD(dd, 1, 5)", "(TIMESTAMP '1900-01-01' + INTERVAL '5 DAY' + INTERVAL '1 day')"},
      // A number that is not written out: a DATEDIFF, an integer variable.
      {"", "DATEADD(day, 0, DATEDIFF(day, 0, d))",
       "(TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * (DATEDIFF_DAY( TIMESTAMP '1900-01-01', d)) + INTERVAL '0 day')"},
      {"", "dateadd(d, -3, datediff(d, 0, d))",
       "(timestamp '1900-01-01' + interval '1 day' * (datediff_day( timestamp '1900-01-01', d)) + interval '-3 day')"},
      {"DECLARE @n INT;", "DATEADD(dd, 1, @n)", "(TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * v_n + INTERVAL '1 day')"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// T-SQL adds a number to a DATETIME as days; PostgreSQL adds no integer to
// a timestamp. A DATE takes no number in T-SQL and keeps PostgreSQL's.
TEST(DateArithmetic, NumbersAddedToDatetimeAreDays) {
  // The rewrite depends on the left side being known as a DATETIME: GETDATE(), a DATETIME or
  // SMALLDATETIME variable, or a DATEADD. The undeclared d has no known type and is left alone.
  // Fractions are kept, unlike in a DATEADD count: 0.5 is half a day, and 1.0 / 24 is one day
  // divided by 24, an hour. In @n * 2 just the first factor becomes an interval, and multiplying
  // it by 2 afterwards gives the same span.
  const ExprCase cases[] = {
      {"", "GETDATE() - 1", "NOW() - INTERVAL '1 day'"},
      {"DECLARE @d DATETIME;", "@d + 1", "v_d + INTERVAL '1 day'"},
      {"DECLARE @d DATETIME;", "@d - 0.5", "v_d - INTERVAL '0.5 day'"},
      {"DECLARE @d SMALLDATETIME;", "@d + 7", "v_d + INTERVAL '7 day'"},
      {"DECLARE @d DATETIME; DECLARE @n INT;", "@d + @n", "v_d + (v_n * INTERVAL '1 day')"},
      {"DECLARE @d DATETIME; DECLARE @n INT;", "@d - @n * 2", "v_d - (v_n * INTERVAL '1 day') * 2"},
      {"DECLARE @d DATETIME;", "@d + 1.0 / 24", "v_d + INTERVAL '1.0 day' / 24"},
      {"", "DATEADD(dd, 1, d) + 1", "(d + INTERVAL '1 day') + INTERVAL '1 day'"},
      // Not a number added to a DATETIME: left as written.
      {"DECLARE @d DATE;", "@d + 1", "v_d + 1"},
      {"DECLARE @n INT;", "@n + 1", "v_n + 1"},
      {"", "d + 1", "d + 1"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// DATETIME - DATETIME is a DATETIME, the span after 1900-01-01; a DATETIME
// cast to an integer is its day number rounded at noon; DATEDIFF reads a
// TIME as that time on 1900-01-01.
TEST(DateArithmetic, DatetimeSpansDayNumbersAndTimes) {
  // Two DATETIME variables, two TIMEs and a DATE in one scope let the rows show that the type of
  // the operands decides the rewrite.
  const char* declare = "DECLARE @d DATETIME; DECLARE @e DATETIME; DECLARE @t TIME; DECLARE @u TIME; DECLARE @a DATE;";
  // PostgreSQL's difference of two timestamps is an interval, so it is added to 1900-01-01 to give
  // a timestamp that DATEDIFF(second, 0, ...) can measure from the same base. The integer cast
  // divides the seconds since that base by 86400 and rounds: 1900-01-02 12:00 is 129600 seconds,
  // or 1.5 days, and gives 2. A DATE plus a TIME is a timestamp in PostgreSQL, which is how two
  // TIMEs reach DATEDIFF_MINUTE.
  const ExprCase cases[] = {
      {declare, "@d - @e", "(TIMESTAMP '1900-01-01' + (v_d - v_e))"},
      {declare, "DATEDIFF(second, 0, @d - @e)",
       "DATEDIFF_SECOND( TIMESTAMP '1900-01-01', (TIMESTAMP '1900-01-01' + (v_d - v_e)))"},
      {declare, "CAST(@d AS INT)", "CAST(ROUND(EXTRACT(EPOCH FROM v_d - TIMESTAMP '1900-01-01') / 86400) AS INT)"},
      {declare, "DATEDIFF(minute, @t, @u)", "DATEDIFF_MINUTE( DATE '1900-01-01' + v_t, DATE '1900-01-01' + v_u)"},
      // A DATE takes no span, and a number cast of it stays as written.
      {declare, "@a - @a", "v_a - v_a"},
      {declare, "@d - 1", "v_d - INTERVAL '1 day'"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// The type recorded on the resulting token matters to the expression around it: a DATEADD marked
// as a date is what lets a following + 1 become a day interval. DATEDIFF yields a count, so its
// token must not carry the date class, or numbers added to it would turn into days.
TEST(DateArithmetic, DateaddIsADateValue) {
  ExprRun run("", "DATEADD(dd, 1, d)");
  // The assertion stops the test before the token is read if the translation gave no result.
  ASSERT_TRUE(run.result());
  EXPECT_EQ(run.first()->data_class, DATA_DATETIME);
  EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
  ExprRun diff("", "DATEDIFF(dd, a, b)");
  EXPECT_EQ(diff.first()->data_class, DATA_UNKNOWN);
}

// DATEADD gives the type of its date: a DATE stays a DATE, which
// PostgreSQL's interval arithmetic would make a timestamp.
TEST(DateArithmetic, DateaddKeepsADate) {
  // The cast takes the place of the usual parentheses, since it already makes the call one term.
  // In a nested call each level casts again, because the outer addition would turn the inner DATE
  // back into a timestamp.
  const ExprCase cases[] = {
      {"DECLARE @d DATE;", "DATEADD(dd, 1, @d)", "CAST(v_d + INTERVAL '1 day' AS DATE)"},
      {"DECLARE @d DATE;", "dateadd(mm, 1, dateadd(dd, -1, @d))",
       "cast(cast(v_d + interval '-1 day' as date) + interval '1 month' as date)"},
      {"DECLARE @d DATE; DECLARE @n INT;", "DATEADD(dd, @n - 1, @d)", "CAST(v_d + INTERVAL '1 day' * (v_n - 1) AS DATE)"},
      {"DECLARE @d DATETIME;", "DATEADD(dd, 1, @d)", "(v_d + INTERVAL '1 day')"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
  // The data class is the same for a DATE and a DATETIME; the subclass tells them apart, and an
  // enclosing DATEADD or DATEDIFF needs it to choose its cast.
  ExprRun run("DECLARE @d DATE;", "DATEADD(dd, 1, @d)");
  ASSERT_TRUE(run.result());
  EXPECT_EQ(run.first()->data_class, DATA_DATETIME);
  EXPECT_EQ(run.first()->subclass, SUBCLASS_DATE);
}

// Milliseconds added to a DATETIME give a DATETIME, rounded to its steps of
// 1/300 second; another unit keeps the step, and a DATETIME2 or the current
// time keeps PostgreSQL's digits.
TEST(DateArithmetic, DateaddOfMillisecondsKeepsDatetimeSteps) {
  const char* declare = "DECLARE @dt DATETIME; DECLARE @n INT;";
  // Steps of 1/300 second explain the usual -3: from midnight, -3 ms is .997, or 299.1 steps,
  // which rounds to 299 and stays in the day before, while -1 ms is .999, or 299.7 steps, and
  // rounds back up to midnight. A quoted date and a day number count as DATETIME here. A DATETIME2
  // is remembered through an inner DATEADD, so the outer call does not round either. The rounding
  // call replaces the outer parentheses.
  const ExprCase cases[] = {
      {declare, "DATEADD(ms, -1, @dt)", "datetime_round(v_dt + INTERVAL '-1 millisecond')"},
      {declare, "DATEADD(MILLISECOND, @n, @dt)", "datetime_round(v_dt + INTERVAL '1 MILLISECOND' * v_n)"},
      {declare, "DATEADD(ms, 5, '2024-01-05 10:00:00.010')",
       "datetime_round(CAST('2024-01-05 10:00:00.010' AS TIMESTAMP) + INTERVAL '5 millisecond')"},
      {declare, "DATEADD(ms, -3, DATEADD(dd, DATEDIFF(dd, 0, @dt) + 1, 0))",
       "datetime_round((TIMESTAMP '1900-01-01' + INTERVAL '1 day' * (DATEDIFF_DAY( TIMESTAMP '1900-01-01', v_dt) + 1)) "
       "+ INTERVAL '-3 millisecond')"},
      {declare, "DATEADD(ss, -1, @dt)", "(v_dt + INTERVAL '-1 second')"},
      {declare, "DATEADD(ms, -1, CAST(@dt AS DATETIME2))", "(CAST(v_dt AS TIMESTAMP(6)) + INTERVAL '-1 millisecond')"},
      {declare, "DATEADD(ms, -1, DATEADD(dd, 1, CAST(@dt AS DATETIME2)))",
       "((CAST(v_dt AS TIMESTAMP(6)) + INTERVAL '1 day') + INTERVAL '-1 millisecond')"},
      {declare, "DATEADD(ms, 200, GETDATE())", "(NOW() + INTERVAL '200 millisecond')"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// Without their commas the calls pass through as written.
TEST(DateArithmetic, IncompleteCallsPassThrough) {
  // DATEADD and DATEDIFF need three arguments before they are rewritten; with fewer, the name, the
  // part word and the arguments all stay. The date functions of other dialects, such as ADD_MONTHS
  // or DATE_SUB, are likewise left alone in this direction, even though some of them are
  // translated for other pairs of dialects.
  const ExprCase cases[] = {
      {"", "DATEADD(dd, 1)", "DATEADD(dd, 1)"},
      {"", "DATEADD(dd)", "DATEADD(dd)"},
      {"", "DATEDIFF(dd, a)", "DATEDIFF(dd, a)"},
      {"", "ADD_MONTHS(d, 1)", "ADD_MONTHS(d, 1)"},
      {"", "MONTHS_BETWEEN(a, b)", "MONTHS_BETWEEN(a, b)"},
      {"", "TIMESTAMPADD(SQL_TSI_DAY, 1, d)", "TIMESTAMPADD(SQL_TSI_DAY, 1, d)"},
      {"", "TIMESTAMPDIFF(a, b)", "TIMESTAMPDIFF(a, b)"},
      {"", "ADDDATE(d, 1)", "ADDDATE(d, 1)"},
      {"", "DATE_SUB(d, 1)", "DATE_SUB(d, 1)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// The same calls take other shapes for Oracle, MySQL and SQL Server targets, and a unit with no
// rule for the target leaves the name DATEDIFF or the part word in place.
TEST(DateArithmetic, OtherTargets) {
  // A row holds source dialect, target dialect, expression and expected text. SQL Server's
  // DATEDIFF names the start first, so the Oracle subtraction swaps the arguments to b - a;
  // MySQL's two-argument form names the end first and keeps its order. Oracle date subtraction
  // counts days, hence the factor 24 for hours, and years come from months divided by 12.
  // Milliseconds go to MySQL as microseconds, so an added count is multiplied by 1000, with
  // parentheses around k + 1, and a difference is divided by 1000.
  const TargetCase cases[] = {
      {SQL_SQLSERVER, SQL_ORACLE, "DATEADD(dd, 1, d)", "INTERVAL '1' dd(5) + d"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATEADD(hh, k + 1, d)", "(k + 1) * INTERVAL '1' hh + d"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATEDIFF(dd, a, b)", "b - a"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATEDIFF(mm, '2024-01-01', b)", "MONTHS_BETWEEN(b, TO_DATE('2024-01-01'))"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATEDIFF(yy, a, b)", "MONTHS_BETWEEN(b, a) / 12"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATEDIFF(hh, a, b)", "(b - a) * 24"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATEDIFF(wk, a, b)", "DATEDIFF(wk, a, b)"},
      {SQL_MYSQL, SQL_ORACLE, "DATEDIFF(a, '2024-01-01')", "a- TO_DATE('2024-01-01')"},
      {SQL_SQLSERVER, SQL_MYSQL, "DATEADD(dd, 1, d)", "TIMESTAMPADD(day, 1, d)"},
      {SQL_SQLSERVER, SQL_MYSQL, "DATEADD(ms, k + 1, d)", "TIMESTAMPADD(microsecond, (k + 1) * 1000, d)"},
      {SQL_SQLSERVER, SQL_MYSQL, "DATEDIFF(ms, a, b)", "TIMESTAMPDIFF(microsecond, a, b)/1000"},
      {SQL_SQLSERVER, SQL_MYSQL, "DATEDIFF(dy, a, b)", "TIMESTAMPDIFF(dy, a, b)"},
      {SQL_SQLSERVER, SQL_MYSQL, "DATEDIFF_BIG(ss, a, b)", "DATEDIFF_BIG(ss, a, b)"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATEDIFF_BIG(dd, a, b)", "DATEDIFF_BIG(dd, a, b)"},
      {SQL_SQLSERVER, SQL_MYSQL, "ADD_MONTHS(d, k + 1)", "TIMESTAMPADD(MONTH, k + 1, d)"},
      {SQL_ORACLE, SQL_SQLSERVER, "ADD_MONTHS(d, 2)", "DATEADD(MONTH, 2, d)"},
      {SQL_ORACLE, SQL_SQLSERVER, "MONTHS_BETWEEN(a, b)", "dbo.MONTHS_BETWEEN(a, b)"},
      {SQL_MYSQL, SQL_SQLSERVER, "TIMESTAMPADD(SQL_TSI_WEEK, 1, d)", "DATEADD(wk, 1, d)"},
      {SQL_MYSQL, SQL_ORACLE, "ADDDATE(d, 3)", "d + 3"},
      {SQL_MYSQL, SQL_ORACLE, "SUBDATE(d, 3)", "d - 3"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

// What PostgreSQL makes of the intervals and day numbers.
class DateArithmeticPg : public testing_pg::PgTest {};

// The translated text is run, not just compared, so these rows show that the units and the order
// of operations give the right values.
TEST_F(DateArithmeticPg, IntervalsAndDayNumbersRunInPostgres) {
  // The rows are evaluated with d = 2024-01-31 10:20:30 and k = 2. Starting on the 31st exposes
  // month ends: one month later is February 29 and one quarter later April 30. The count k * 0.75
  // is 1.5, cut to one hour, giving 11:20:30. DATEDIFF(n, ...) over 30 seconds is 1, because
  // 10:20:30 to 10:21:00 crosses a minute boundary.
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"DATEADD(yy, 1, d)", "2025-01-31 10:20:30"},
      {"DATEADD(qq, 1, d)", "2024-04-30 10:20:30"},
      {"DATEADD(q, k, d)", "2024-07-31 10:20:30"},
      {"DATEADD(m, 1, d)", "2024-02-29 10:20:30"},
      {"DATEADD(wk, 1, d)", "2024-02-07 10:20:30"},
      {"DATEADD(dy, 1, d)", "2024-02-01 10:20:30"},
      {"DATEADD(dw, -1, d)", "2024-01-30 10:20:30"},
      {"DATEADD(hh, k, d)", "2024-01-31 12:20:30"},
      {"DATEADD(mi, 1 + k, d)", "2024-01-31 10:23:30"},
      {"DATEADD(ss, 30, d)", "2024-01-31 10:21:00"},
      {"DATEADD(ms, 500, d)", "2024-01-31 10:20:30.5"},
      {"DATEADD(dd, DATEDIFF(dd, 0, d), 0)", "2024-01-31 00:00:00"},
      {"DATEADD(mm, DATEDIFF(mm, 0, d) + 1, -1)", "2024-01-31 00:00:00"},
      {"DATEDIFF(yyyy, d, '2025-01-01')", "1"},
      {"DATEDIFF(dd, 0, d)", "45320"},
      {"DATEDIFF(n, d, DATEADD(s, 30, d))", "1"},
      {"DATEADD(month, 1, DATEADD(day, 1 - DAY(d), d))", "2024-02-01 10:20:30"},
      {"DATEADD(dd, -1, DATEADD(mm, 1, DATEADD(dd, 1 - DAY(d), d)))", "2024-01-31 10:20:30"},
      {"DATEADD(dd, 1.7, d)", "2024-02-01 10:20:30"},
      {"DATEADD(dd, -1.7, d)", "2024-01-30 10:20:30"},
      {"DATEADD(hh, k * 0.75, d)", "2024-01-31 11:20:30"},
      {"DATEADD(dd, 1, '2024-01-31')", "2024-02-01 00:00:00"},
      {"DATEADD(mi /* unit */, 1, d)", "2024-01-31 10:21:30"},
  };
  std::string script = testing_pg::kCheckBodies;
  std::string expected;
  for (const Case& c : cases) {
    // The expected text is left empty because the check is on the value PostgreSQL returns;
    // nothing is declared, so d and k are columns to the translator.
    ExprCase e{"", c.expression, ""};
    // The subquery supplies columns under the very names the expressions use. A row that mentions
    // another name needs a column added here.
    script += "SELECT " + TranslateExpression(e) +
              " FROM (SELECT TIMESTAMP '2024-01-31 10:20:30' AS d, 2 AS k) AS t;\n";
    // One line of output per SELECT, in the order of the rows, so the two strings must be built in
    // the same loop.
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  // All rows run in one script and the output is compared as a whole; the script is printed on a
  // mismatch so that the SELECT at fault can be found.
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

// In a time zone with daylight saving, DATEDIFF of quoted dates, DATE values
// and the current time still counts every hour, as SQL Server's DATETIME does.
TEST_F(DateArithmeticPg, DatediffCountsTheDaylightSavingHour) {
  // In New York the clocks go forward on 2024-03-10 and back on 2024-11-03. Measured as instants,
  // the first day would have 23 hours and the span from 00:00 to 03:00 on the second would last
  // 240 minutes; as plain timestamps they count 24 and 180.
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"DATEDIFF(hh, '2024-03-10', '2024-03-11')", "24"},
      {"DATEDIFF(mi, '2024-11-03 00:00', '2024-11-03 03:00')", "180"},
      {"DATEDIFF(dd, '2024-03-09', '2024-03-11')", "2"},
      {"DATEDIFF(hh, d, '2024-03-11')", "24"},
  };
  // The time zone has to be set before the SELECTs, since under a zone without daylight saving
  // these rows could not tell the two ways of counting apart.
  std::string script = std::string(testing_pg::kCheckBodies) + "SET TIME ZONE 'America/New_York';\n";
  std::string expected;
  for (const Case& c : cases) {
    ExprCase e{"", c.expression, ""};
    // The translator sees d as a column of unknown type and adds no cast, so this DATE reaches the
    // PostgreSQL function as it is.
    script += "SELECT " + TranslateExpression(e) + " FROM (SELECT DATE '2024-03-10' AS d) AS t;\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

#ifdef PELLADOR_DATEDIFF_SQL
// The datediff functions that the converted DATEDIFF calls need count the
// boundaries crossed, for timestamps, timestamps with time zone and dates,
// and the file loads again over itself.
TEST_F(DateArithmeticPg, DatediffFunctionsCountBoundaries) {
  // The macro holds the path of the SQL file with the datediff functions; the test is built only
  // when it is defined.
  std::ifstream in(PELLADOR_DATEDIFF_SQL, std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  // A file that cannot be opened also leaves the buffer empty, so this stops the test with the
  // path instead of letting every SELECT fail.
  ASSERT_FALSE(file.str().empty()) << PELLADOR_DATEDIFF_SQL;
  // These rows call the functions directly, with d = DATE '2024-03-01'. One day over New Year is 1
  // year, while almost all of 2024 is 0. Reversed arguments count negative: from 2025 Q1 back to
  // 2023 Q4 is -5. Milliseconds are cut, not rounded: 1.0009 and 1.0001 both lie in millisecond
  // 1000, so their difference is 0. A NULL date gives NULL, and datediff_big takes its unit in
  // either case.
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"datediff_year('2023-12-31', '2024-01-01')", "1"},
      {"datediff_year(TIMESTAMP '2024-01-01', TIMESTAMP '2024-12-31 23:59')", "0"},
      {"datediff_year(TIMESTAMP '2024-06-01', DATE '2020-12-31')", "-4"},
      {"datediff_month(TIMESTAMP '2023-12-31 23:59', TIMESTAMP '2024-01-01')", "1"},
      {"datediff_month(DATE '2024-05-31', DATE '2024-02-01')", "-3"},
      {"datediff_day(TIMESTAMP '2024-01-01 23:59:59', TIMESTAMP '2024-01-02 00:00:00')", "1"},
      {"datediff_day(TIMESTAMP '2024-01-01 00:00', TIMESTAMP '2024-01-01 23:59')", "0"},
      {"datediff_day(TIMESTAMP '1900-01-01', d)", "45350"},
      {"datediff_day(DATE '2024-01-01', NOW()) > 0", "t"},
      {"datediff_day(d, NOW()::timestamp) > 0", "t"},
      {"datediff_hour(TIMESTAMP '2024-01-01 10:59', TIMESTAMP '2024-01-01 11:00')", "1"},
      {"datediff_hour(TIMESTAMPTZ '2024-01-01 10:00+00', TIMESTAMPTZ '2024-01-01 10:59+00')", "0"},
      {"datediff_hour(d, TIMESTAMP '2024-03-02 01:30')", "25"},
      {"datediff_minute(TIMESTAMP '2024-01-01 10:59:59', TIMESTAMP '2024-01-01 11:00:00')", "1"},
      {"datediff_minute(TIMESTAMP '2024-01-01 11:00:00', TIMESTAMP '2024-01-01 10:58:59')", "-2"},
      {"datediff_second(TIMESTAMP '2024-01-01 10:00:00.9', TIMESTAMP '2024-01-01 10:00:01.1')", "1"},
      {"datediff_second(TIMESTAMPTZ '2024-01-01 00:00+00', TIMESTAMPTZ '2024-01-02 00:00+00')", "86400"},
      {"datediff_day(NULL, NOW()) IS NULL", "t"},
      // Weeks turn on Sunday: Saturday to Sunday is one, Sunday to Saturday none.
      {"datediff_week(TIMESTAMP '2024-03-09 23:59', TIMESTAMP '2024-03-10 00:00')", "1"},
      {"datediff_week(DATE '2024-03-10', DATE '2024-03-16')", "0"},
      {"datediff_week(DATE '2024-03-16', DATE '2024-03-10')", "0"},
      {"datediff_week(DATE '2024-03-17', DATE '2024-03-09')", "-2"},
      {"datediff_week(TIMESTAMPTZ '2024-03-09 12:00+00', TIMESTAMPTZ '2024-03-10 12:00+00')", "1"},
      {"datediff_quarter(TIMESTAMP '2024-03-31 23:59', TIMESTAMP '2024-04-01')", "1"},
      {"datediff_quarter(DATE '2024-01-01', DATE '2024-03-31')", "0"},
      {"datediff_quarter(DATE '2025-01-01', DATE '2023-12-31')", "-5"},
      {"datediff_millisecond(TIMESTAMP '2024-01-01 00:00:00.9999', TIMESTAMP '2024-01-01 00:00:01.0001')", "1"},
      {"datediff_millisecond(TIMESTAMP '2024-01-01 00:00:01.0009', TIMESTAMP '2024-01-01 00:00:01.0001')", "0"},
      {"datediff_microsecond(TIMESTAMPTZ '2024-01-01 00:00:00+00', TIMESTAMPTZ '2024-01-01 00:00:01.5+00')", "1500000"},
      {"datediff_nanosecond(TIMESTAMP '2024-01-01 00:00:00', TIMESTAMP '2024-01-01 00:00:00.000123')", "123000"},
      {"datediff_big('second', TIMESTAMP '1900-01-01', TIMESTAMP '2024-01-01')", "3913056000"},
      {"datediff_big('MINUTE', TIMESTAMP '0001-01-01', TIMESTAMP '9999-12-31')", "5258963520"},
      {"datediff_big('millisecond', TIMESTAMP '1970-01-01', TIMESTAMP '2024-01-01 00:00:00.5')", "1704067200500"},
      {"datediff_big('week', DATE '2024-03-09', DATE '2024-03-10')", "1"},
      {"datediff_big('day', TIMESTAMPTZ '2024-01-01 23:00+00', TIMESTAMPTZ '2024-01-02 01:00+00')", "1"},
  };
  // The functions are loaded first, then the zone is fixed, because day and week boundaries of a
  // TIMESTAMPTZ depend on it. From 23:00 to 01:00 UTC crosses midnight, but in New York the same
  // span runs from 18:00 to 20:00 of one day and would count 0.
  std::string script = file.str() + "\nSET TIME ZONE 'UTC';\n";
  std::string expected;
  for (const Case& c : cases) {
    // The call goes into the script untranslated, so a failure here points to the SQL functions
    // and not to the translator.
    script += std::string("SELECT ") + c.call + " FROM (SELECT DATE '2024-03-01' AS d) AS t;\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

// As in SQL Server, DATEDIFF's count past the integer range is an error,
// DATEDIFF_BIG's is not; a unit datediff_big does not know is an error.
TEST_F(DateArithmeticPg, DatediffPastTheIntegerRangeFails) {
  // January 2024 has 31 days, or 2678400000 milliseconds, and 1900 to 2024 is 3913056000 seconds;
  // both exceed 2147483647, the largest integer. The last row fails on its unit name, not on its
  // size.
  const char* failing[] = {
      "datediff_millisecond(TIMESTAMP '2024-01-01', TIMESTAMP '2024-02-01')",
      "datediff_second(TIMESTAMP '1900-01-01', TIMESTAMP '2024-01-01')",
      "datediff_big('fortnight', TIMESTAMP '2024-01-01', TIMESTAMP '2024-02-01')",
  };
  for (const char* call : failing) {
    // The trace names the call in the failure message, since the checks below read the same for
    // all rows.
    SCOPED_TRACE(call);
    std::string errors;
    // Every call gets a script of its own, so that its error is seen apart from the others; a
    // failing call must print no value at all.
    EXPECT_EQ(testing_pg::PgServer::Get().RunScript(std::string("SELECT ") + call + ";\n", &errors), "");
    EXPECT_NE(errors.find("ERROR"), std::string::npos) << errors;
  }
}
#endif

// The converted DATEDIFF and DATEDIFF_BIG of every unit count boundaries as
// SQL Server does where a count of elapsed time would not.
TEST_F(DateArithmeticPg, DatediffUnitsCountBoundariesInPostgres) {
  // Here d is Sunday 2024-03-10 at midnight, so one minute before it lies in another day and
  // another week, and the six days after it stay in the same week. Half a millisecond before
  // midnight still counts as 1. The column d has no declared type, so adding 2 ms is not rounded
  // to DATETIME steps and gives exactly 2000 microseconds. From day 0 to d is 45359 days, or
  // 3919017600000 milliseconds, which needs DATEDIFF_BIG.
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"DATEDIFF(wk, '2024-03-09 23:59', '2024-03-10')", "1"},
      {"DATEDIFF(week, '2024-03-10', '2024-03-16 23:59')", "0"},
      {"DATEDIFF(ww, DATEADD(dd, -1, d), d)", "1"},
      {"DATEDIFF(ww, d, DATEADD(dd, 6, d))", "0"},
      {"DATEDIFF(qq, '2024-03-31', '2024-04-01')", "1"},
      {"DATEDIFF(q, '2024-01-01', '2024-03-31')", "0"},
      {"DATEDIFF(quarter, '2023-11-15', d)", "1"},
      {"DATEDIFF(dw, '2024-03-09 23:59', d)", "1"},
      {"DATEDIFF(y, '2024-03-09 23:59', d)", "1"},
      {"DATEDIFF(ms, '2024-03-09 23:59:59.9995', d)", "1"},
      {"DATEDIFF(mcs, d, DATEADD(ms, 2, d))", "2000"},
      {"DATEDIFF(ns, d, DATEADD(mcs, 3, d))", "3000"},
      {"DATEDIFF_BIG(ss, '1900-01-01', '2024-01-01')", "3913056000"},
      {"DATEDIFF_BIG(ms, 0, d)", "3919017600000"},
      {"DATEDIFF_BIG(wk, '2024-03-09', d)", "1"},
      {"DATEDIFF_BIG(yy, '2023-12-31 23:59', d)", "1"},
  };
  std::string script = std::string(testing_pg::kCheckBodies) + "SET TIME ZONE 'UTC';\n";
  std::string expected;
  for (const Case& c : cases) {
    ExprCase e{"", c.expression, ""};
    // Moving this date means working out the expected counts again, as the week rows rely on it
    // being a Sunday at midnight.
    script += "SELECT " + TranslateExpression(e) + " FROM (SELECT TIMESTAMP '2024-03-10 00:00:00' AS d) AS t;\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

}  // namespace
