// ABS, CEILING, ROUND, POWER, LOG, RAND and the other numeric functions by
// target.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;
using testing_sqlparser::Translation;

TEST(NumericFunctions, KeepTheirFormForPostgres) {
  const ExprCase cases[] = {
      {"DECLARE @a INT;", "ABS(@a - 1)", "ABS(v_a - 1)"},
      {"DECLARE @a INT;", "ceiling(@a / 2.0)", "ceiling(decimal_quotient(v_a, 2.0, 6))"},
      {"DECLARE @a INT;", "FLOOR(@a)", "FLOOR(v_a)"},
      {"DECLARE @a INT;", "ROUND(@a, 2)", "ROUND(v_a, 2)"},
      {"DECLARE @a INT;", "ROUND(@a)", "ROUND(v_a)"},
      {"DECLARE @a DECIMAL(5, 1);", "POWER(@a, 3)", "CAST(POWER(v_a, 3) AS NUMERIC(38,1))"},
      {"DECLARE @a INT;", "SQRT(ABS(@a))", "SQRT(ABS(v_a))"},
      {"DECLARE @a INT;", "LOG10(@a)", "LOG10(v_a)"},
      {"DECLARE @a INT;", "SIGN(@a)", "SIGN(v_a)"},
      {"DECLARE @a INT;", "COT(@a)", "COT(v_a)"},
      {"DECLARE @a FLOAT;", "DEGREES(@a) + RADIANS(@a)", "DEGREES(v_a) + RADIANS(v_a)"},
      {"DECLARE @a INT;", "GREATEST(@a, 1, 2)", "GREATEST(v_a, 1, 2)"},
      {"DECLARE @a INT;", "LEAST(@a, 1)", "LEAST(v_a, 1)"},
      {"DECLARE @a INT;", "ATAN2(@a, 1)", "ATAN2(v_a, 1)"},
      {"", "PI()", "PI()"},
      {"", "CEILING($5.5)", "CEILING(5.5)"},  // a money literal is its number
      {"", "TRUNC(x, 2)", "TRUNC(x, 2)"},
      // RAND with a seed is kept as written (PostgreSQL has no such call).
      {"DECLARE @a INT;", "RAND(@a)", "RAND(v_a)"},
  };
  ExpectTranslated(cases);
}

// The T-SQL names and forms PostgreSQL lacks or reads differently.
TEST(NumericFunctions, TsqlFormsBecomePostgresForms) {
  const ExprCase cases[] = {
      // One-argument LOG is the natural logarithm; PostgreSQL's is base 10.
      {"", "log(v)", "ln(v)"},
      {"DECLARE @a INT;", "LOG(@a + 1)", "LN(v_a + 1)"},
      // The base is the second argument.
      {"", "LOG(v, 2)", "(LN(v) / LN(2))"},
      {"", "LOG(v,2)", "(LN(v) / LN(2))"},
      {"DECLARE @a INT; DECLARE @b INT;", "log(@a * 2, @b)", "(ln(v_a * 2) / ln(v_b))"},
      {"", "LOG(LOG(v), 10) * 2", "(LN(LN(v)) / LN(10)) * 2"},
      {"", "ATN2(y, x)", "ATAN2(y, x)"},
      {"DECLARE @a INT;", "atn2(@a, 1)", "atan2(v_a, 1)"},
      {"", "SQUARE(v)", "POWER(v, 2)"},
      {"DECLARE @a INT;", "square(@a + 1)", "power(v_a + 1, 2)"},
      {"", "SQUARE(SQUARE(v))", "POWER(POWER(v, 2), 2)"},
      {"", "RAND()", "RANDOM()"},
      {"", "rand() * 10", "random() * 10"},
      {"", "PI(*)", "PI()"},
  };
  ExpectTranslated(cases, {SQL_SQLSERVER, SQL_POSTGRESQL, Blanks::kFolded});
}

// The third argument of ROUND: 0 rounds, anything else truncates.
TEST(NumericFunctions, RoundReadsItsTruncationFlag) {
  const ExprCase cases[] = {
      {"", "ROUND(x, 2, 1)", "TRUNC(x, 2)"},
      {"", "ROUND(x, 2, 0)", "ROUND(x, 2)"},
      {"DECLARE @a INT;", "round(@a, -1, 2) + 1", "trunc(v_a, -1) + 1"},
      {"DECLARE @a INT; DECLARE @f INT;", "ROUND(@a, 0, @f)", "TRUNC(v_a, 0)"},
      {"", "ROUND(ROUND(x, 1, 1), 0, 0)", "ROUND(TRUNC(x, 1), 0)"},
  };
  ExpectTranslated(cases, {SQL_SQLSERVER, SQL_POSTGRESQL, Blanks::kFolded});
}

// SQL Server keeps the type of an integer x: POWER(2, -1) is 0 and
// RADIANS(180) is 3; POWER keeps a DECIMAL's scale and MONEY's four digits
// where the scale shows (POWER(2.0, 0.5) is 1.4). ROUND of a float rounds as NUMERIC (PostgreSQL has no
// ROUND or TRUNC of a double to places) and gives a float back; ROUND and
// SIGN of a DECIMAL or MONEY keep its scale (ROUND(1.2345, 2) is 1.2300).
TEST(NumericFunctions, ResultTypesOfSqlServer) {
  const char* declare = "DECLARE @i INT; DECLARE @b BIGINT; DECLARE @d DECIMAL(9, 2); DECLARE @f FLOAT; "
                        "DECLARE @r REAL; DECLARE @m MONEY; DECLARE @n NUMERIC;";
  const ExprCase cases[] = {
      {declare, "POWER(@i, -1)", "TRUNC(POWER(v_i, -1))::INT"},
      {declare, "POWER(2, @d)", "TRUNC(POWER(2, v_d))::INT"},
      {declare, "POWER(@b, 2) + 1", "TRUNC(POWER(v_b, 2))::BIGINT + 1"},
      {declare, "RADIANS(180)", "TRUNC(RADIANS(180))::INT"},
      {declare, "RADIANS(@i * 2)", "TRUNC(RADIANS(v_i * 2))::INT"},
      {declare, "RADIANS(-@i)", "TRUNC(RADIANS(-v_i))::INT"},
      {declare, "POWER(@d, 2)", "CAST(POWER(v_d, 2) AS NUMERIC(38,2))"},
      {declare, "POWER(2.0, -1)", "CAST(POWER(2.0, -1) AS NUMERIC(38,1))"},
      {declare, "POWER(2.50, @i) * 2", "CAST(POWER(2.50, v_i) AS NUMERIC(38,2)) * 2"},
      {declare, "POWER(@m, 2)", "CAST(POWER(v_m, 2) AS NUMERIC(19,4))"},
      {declare, "POWER(@n, 0.5)", "CAST(POWER(v_n, 0.5) AS NUMERIC(38,0))"},
      // The scale of an expression, a column or a float is not read.
      {declare, "POWER(@d * 2, 2)", "POWER(v_d * 2, 2)"},
      {declare, "POWER(@f, 0.5)", "POWER(v_f, 0.5)"},
      {declare, "POWER(1.5e0, 2)", "POWER(1.5e0, 2)"},
      {declare, "POWER(x, 2)", "POWER(x, 2)"},
      {declare, "RADIANS(@f)", "RADIANS(v_f)"},
      {declare, "ROUND(@f, 2)", "CAST(ROUND(CAST(v_f AS NUMERIC), 2) AS DOUBLE PRECISION)"},
      {declare, "ROUND(@r * 2, 1, 1)", "CAST(TRUNC(CAST(v_r * 2 AS NUMERIC), 1) AS DOUBLE PRECISION)"},
      {declare, "ROUND(1.5e0, 0)", "CAST(ROUND(CAST(1.5e0 AS NUMERIC), 0) AS DOUBLE PRECISION)"},
      {declare, "ROUND(@f)", "ROUND(v_f)"},
      // A DECIMAL or MONEY keeps its scale, an integer stays whole.
      {declare, "ROUND(@d, 1)", "TRUNC(ROUND(v_d, 1), 2)"},
      {declare, "ROUND(@d, 1, 1)", "TRUNC(TRUNC(v_d, 1), 2)"},
      {declare, "ROUND(@m, 2) * 2", "TRUNC(ROUND(v_m, 2), 4) * 2"},
      {declare, "CAST(ROUND(@m, 0) AS VARCHAR(20))", "CAST(ROUND(TRUNC(ROUND(v_m, 0), 4), 2) AS VARCHAR(20))"},
      {declare, "SIGN(@d)", "TRUNC(SIGN(v_d), 2)"},
      {declare, "SIGN(@i)", "SIGN(v_i)"},
      {declare, "ROUND(@i, -1)", "ROUND(v_i, -1)"},
      // A float anywhere in the value makes it a float: a cast, a float function.
      {declare, "ROUND(SQRT(@i), 3)", "CAST(ROUND(CAST(SQRT(v_i) AS NUMERIC), 3) AS DOUBLE PRECISION)"},
      {declare, "ROUND(AVG(CAST(@i AS FLOAT)), 2)",
       "CAST(ROUND(CAST(AVG(CAST(v_i AS DOUBLE PRECISION)) AS NUMERIC), 2) AS DOUBLE PRECISION)"},
      {declare, "ROUND(SUM(@i) / 3.0, 1)", "TRUNC(ROUND(decimal_quotient(SUM(v_i), 3.0, 6), 1), 6)"},
      {declare, "ROUND(x, 1)", "ROUND(x, 1)"},
  };
  ExpectTranslated(cases, {SQL_SQLSERVER, SQL_POSTGRESQL, Blanks::kFolded});
}

// Calls that do not fit their form are left to the dispatcher's fallback.
TEST(NumericFunctions, MalformedCallsPassThrough) {
  const ExprCase cases[] = {
      {"", "ATAN2(a)", "ATAN2(a)"},
      {"", "POWER(a)", "POWER(a)"},
      {"", "ABS()", "ABS()"},
  };
  ExpectTranslated(cases);
}

TEST(NumericFunctions, TruncWithAFormatIsADate) {
  ExprRun date("", "TRUNC(x, 'yyyy')");
  EXPECT_EQ(date.output(), "TRUNC(x, 'yyyy')");
  EXPECT_EQ(date.first()->data_class, DATA_DATETIME);
  for (const char* number : {"TRUNC(x)", "TRUNC(x, 2)"}) {
    ExprRun run("", number);
    EXPECT_NE(run.first()->data_class, DATA_DATETIME) << number;
  }
}

TEST(NumericFunctions, OtherTargets) {
  const TargetCase cases[] = {
      {SQL_SQLSERVER, "GREATER(a + 1, b)", "CASE WHEN a + 1 > b THEN a + 1 ELSE b END"},
      {SQL_SQLSERVER, "LESSER(a, b)", "CASE WHEN a < b THEN a ELSE b END"},
      {SQL_SQLSERVER, "MOD(a, b)", "(a % b)"},
      {SQL_SQLSERVER, "CEIL(a)", "CEILING(a)"},
      {SQL_SQLSERVER, "ATAN2(a, b)", "ATN2(a, b)"},
      {SQL_SQLSERVER, "TRUNC(d, 'DD')", "CONVERT(DATETIME, CONVERT(DATE, d))"},
      {SQL_MYSQL, "cosh(a)", "(exp(a) + exp(-(a)))/2"},
      {SQL_MYSQL, "COSH(a + b)", "(EXP(a + b) + EXP(-(a + b)))/2"},
      {SQL_MYSQL, "SINH(a)", "(EXP(a) - EXP(-(a)))/2"},
      {SQL_MYSQL, "TANH(a + b)", "(EXP(2*(a + b)) - 1) / (EXP(2*(a + b)) + 1)"},
      {SQL_MYSQL, "BITAND(a, b)", "(a & b)"},
      {SQL_MYSQL, "TRUNC(d, 'dd')", "DATE(d)"},
      {SQL_MYSQL, "TRUNC(d, 'MM')", "DATE_FORMAT(d, '%Y-%m-01')"},
      {SQL_MYSQL, "TRUNC(n)", "TRUNCATE(n, 0)"},
      {SQL_MYSQL, "TRUNC(n, 2)", "TRUNCATE(n, 2)"},
      {SQL_MYSQL, "SQUARE(a)", "POWER(a, 2)"},
      {SQL_ORACLE, "atn2(a, b)", "atan2(a, b)"},
      {SQL_ORACLE, "RAND(5)", "DBMS_RANDOM.VALUE"},
      {SQL_ORACLE, "RAND()", "DBMS_RANDOM.VALUE"},
      {SQL_ORACLE, "PI(*)", "3.1415926535897931"},
      {SQL_ORACLE, "COT(a)", "COS(a)/SIN(a)"},
      {SQL_ORACLE, "LOG10(a)", "LOG(10, a)"},
      {SQL_ORACLE, "DEGREES(a)", "(a) * 180/3.1415926535"},
      {SQL_ORACLE, "CEILING($ 5)", "CEIL( 5)"},
      {SQL_ORACLE, "FLOOR($ 5)", "FLOOR( 5)"},
      {SQL_ORACLE, "GREATER(a, b)", "GREATEST(a, b)"},
      {SQL_ORACLE, "MULTIPLY_ALT(a, b)", "(a * b)"},
      {SQL_ORACLE, "REMAINDER(a, b)", "MOD(a, b)"},
      {SQL_ORACLE, SQL_ORACLE, "REMAINDER(a, b)", "REMAINDER(a, b)"},
      {SQL_DB2, SQL_ORACLE, "ATAN2(a, b)", "ATAN2(b, a)"},
      {SQL_DIALECT_9, "PI(*)", "PI(*)"},
      // The Oracle LOG keeps its form: the base comes first there.
      {SQL_ORACLE, "LOG(a, 2)", "LOG(a, 2)"},
      {SQL_ORACLE, "ROUND(a, 2, 1)", "ROUND(a, 2, 1)"},
      {SQL_SQLSERVER, "ROUND(a, 2, 1)", "ROUND(a, 2, 1)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

}  // namespace
