// ISNULL, COALESCE, NVL, NVL2, IFNULL, VALUE, ZEROIFNULL, DECODE and IIF by
// target.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;
using testing_sqlparser::TranslateExpression;

TEST(NullFunctions, IsnullAndNvlBecomeCoalesceForPostgres) {
  const ExprCase cases[] = {
      {"", "isnull(a, b)", "coalesce(a, b)"},
      {"DECLARE @a INT;", "ISNULL(@a, 0)", "COALESCE(v_a, 0)"},
      {"", "ISNULL(a, b, c)", "COALESCE(a, b, c)"},
      {"", "ISNULL(ISNULL(a, b), 0)", "COALESCE(COALESCE(a, b), 0)"},
      // One argument: the call passes through as written.
      {"", "ISNULL(a)", "ISNULL(a)"},
      {"", "NVL(a, b)", "COALESCE(a, b)"},
      {"", "NVL(a, b, c)", "NVL(a, b, c)"},
      {"", "ZEROIFNULL(SUM(x))", "COALESCE(SUM(x), 0)"},
      {"DECLARE @a INT;", "coalesce(@a, 1)", "coalesce(v_a, 1)"},
      {"", "COALESCE(a, b, c, d)", "COALESCE(a, b, c, d)"},
      {"", "NVL2(a, b, c)", "NVL2(a, b, c)"},
      {"", "IFNULL(a, b)", "IFNULL(a, b)"},
      {"", "VALUE(a, b)", "VALUE(a, b)"},
  };
  ExpectTranslated(cases);
}

// A text default makes ISNULL's value a string, so "+" after it joins.
TEST(NullFunctions, IsnullWithATextDefaultIsAString) {
  const ExprCase cases[] = {
      {"", "ISNULL(a, 'x') + ISNULL(b, 'y')", "COALESCE(a, 'x') || COALESCE(b, 'y')"},
      {"DECLARE @s VARCHAR(5);", "ISNULL(a, '') + @s", "COALESCE(a, '') || v_s"},
      {"DECLARE @s VARCHAR(5);", "ISNULL(a, N'none') + @s", "COALESCE(a, 'none') || v_s"},
      // A number in quotes, or no literal, does not decide.
      {"DECLARE @s VARCHAR(5);", "ISNULL(a, '5') + @s", "COALESCE(a, '5') + v_s"},
      {"DECLARE @s VARCHAR(5);", "ISNULL(a, b) + @s", "COALESCE(a, b) + v_s"},
      // COALESCE of a text literal, a text variable or a text value gives text.
      {"DECLARE @s VARCHAR(5);", "COALESCE(a, 'x') + @s", "COALESCE(a, 'x') || v_s"},
      {"DECLARE @s VARCHAR(5); DECLARE @t VARCHAR(5);", "COALESCE(a, @t) + @s", "COALESCE(a, v_t) || v_s"},
      {"DECLARE @s VARCHAR(5);", "COALESCE(a, b) + @s", "COALESCE(a, b) + v_s"},
      {"DECLARE @s VARCHAR(5);", "IIF(a > 0, 'p', 'n') + @s", "CASE WHEN a > 0 THEN 'p' ELSE 'n' END || v_s"},
      {"DECLARE @s VARCHAR(5);", "IIF(a > 0, '1', '0') + @s", "CASE WHEN a > 0 THEN '1' ELSE '0' END + v_s"},
      // ISNULL(<text>, 1): the default becomes text, as T-SQL converts it.
      {"DECLARE @s VARCHAR(5);", "ISNULL(@s + 'x', 1) + @s", "COALESCE(v_s || 'x', '1') || v_s"},
      {"DECLARE @n INT;", "ISNULL(@n + 2, 1)", "COALESCE(v_n + 2, 1)"},
      // JSON_QUERY beside text is text; beside nothing else it stays json.
      {"DECLARE @j NVARCHAR(50);", "ISNULL(JSON_QUERY(@j, '$.a'), 'N')",
       "COALESCE(CAST(JSON_QUERY(v_j, '$.a') AS text), 'N')"},
      {"DECLARE @j NVARCHAR(50); DECLARE @s VARCHAR(5);", "@s + COALESCE(JSON_QUERY(@j, '$.a'), '[]')",
       "v_s || COALESCE(CAST(JSON_QUERY(v_j, '$.a') AS text), '[]')"},
      {"DECLARE @j NVARCHAR(50);", "COALESCE(JSON_QUERY(@j, '$.a'), JSON_QUERY(@j, '$.b'))",
       "COALESCE(JSON_QUERY(v_j, '$.a'), JSON_QUERY(v_j, '$.b'))"},
  };
  ExpectTranslated(cases);
}

// ISNULL's value has the type of its first argument when that is a declared
// variable: a default converts to it as SQL Server converts it.
TEST(NullFunctions, IsnullDefaultTakesTheVariablesType) {
  const ExprCase cases[] = {
      {"DECLARE @s VARCHAR(3);", "ISNULL(@s, 'abcdef')", "COALESCE(v_s, CAST('abcdef' AS VARCHAR(3)))"},
      {"DECLARE @s VARCHAR(3);", "ISNULL(@s, 'abc')", "COALESCE(v_s, 'abc')"},
      {"DECLARE @s VARCHAR(3);", "ISNULL(@s, 'it''s')", "COALESCE(v_s, CAST('it''s' AS VARCHAR(3)))"},
      {"DECLARE @s NCHAR(2);", "ISNULL(@s, N'xyz')", "COALESCE(v_s, CAST('xyz' AS CHAR(2)))"},
      {"DECLARE @s VARCHAR(10);", "ISNULL(@s, 0)", "COALESCE(v_s, CAST(0 AS VARCHAR(10)))"},
      {"DECLARE @s VARCHAR(5); DECLARE @t VARCHAR(10);", "ISNULL(@s, @t)", "COALESCE(v_s, CAST(v_t AS VARCHAR(5)))"},
      {"DECLARE @s VARCHAR(10); DECLARE @t VARCHAR(5);", "ISNULL(@s, @t)", "COALESCE(v_s, v_t)"},
      {"DECLARE @s VARCHAR(5);", "ISNULL(@s, UPPER(x))", "COALESCE(v_s, CAST(UPPER(x) AS VARCHAR(5)))"},
      // No length to keep, or no declared type: the call stays.
      {"DECLARE @s VARCHAR(MAX);", "ISNULL(@s, 'abcdef')", "COALESCE(v_s, 'abcdef')"},
      {"", "ISNULL(a, 'abcdef')", "COALESCE(a, 'abcdef')"},
      {"DECLARE @s VARCHAR(3);", "ISNULL(@s + 'x', 'abcdef')", "COALESCE(v_s || 'x', 'abcdef')"},
      // '' is 0 for an integer.
      {"DECLARE @n INT;", "ISNULL(@n, '')", "COALESCE(v_n, 0)"},
      {"DECLARE @n BIGINT;", "ISNULL(@n, 5)", "COALESCE(v_n, 5)"},
  };
  ExpectTranslated(cases);
}

// A DATE or TIME first argument keeps its type against a DATETIME default; a
// DATETIME takes a TIME default on 1900-01-01 and a DATE one as it is.
TEST(NullFunctions, IsnullOfADateOrTimeKeepsItsType) {
  const ExprCase cases[] = {
      {"DECLARE @d DATE, @dt DATETIME;", "ISNULL(@d, @dt)", "COALESCE(v_d, CAST(v_dt AS DATE))"},
      {"DECLARE @d DATE, @dt DATETIME2(3);", "ISNULL(@d, @dt)", "COALESCE(v_d, CAST(v_dt AS DATE))"},
      {"DECLARE @d DATE;", "ISNULL(@d, GETDATE())", "COALESCE(v_d, CAST(NOW() AS DATE))"},
      {"DECLARE @t TIME, @dt SMALLDATETIME;", "ISNULL(@t, @dt)", "COALESCE(v_t, CAST(v_dt AS TIME))"},
      {"DECLARE @dt DATETIME, @t TIME;", "ISNULL(@dt, @t)", "COALESCE(v_dt, TIMESTAMP '1900-01-01' + v_t)"},
      // A number counts days from 1900-01-01 for a DATETIME.
      {"DECLARE @dt DATETIME;", "ISNULL(@dt, 0)", "COALESCE(v_dt, TIMESTAMP '1900-01-01')"},
      {"DECLARE @dt SMALLDATETIME;", "ISNULL(@dt, 2)", "COALESCE(v_dt, TIMESTAMP '1900-01-01' + INTERVAL '2 DAY')"},
      {"DECLARE @n INT;", "ISNULL(@n, 0)", "COALESCE(v_n, 0)"},
      // The same family, a DATE for a DATETIME, a text, or a default of no known type: as it is.
      {"DECLARE @dt DATETIME, @d DATE;", "ISNULL(@dt, @d)", "COALESCE(v_dt, v_d)"},
      {"DECLARE @d DATE, @e DATE;", "ISNULL(@d, @e)", "COALESCE(v_d, v_e)"},
      {"DECLARE @d DATE;", "ISNULL(@d, '2024-01-31 23:59')", "COALESCE(v_d, '2024-01-31 23:59')"},
      {"DECLARE @d DATE;", "ISNULL(@d, DATEADD(day, 1, x))", "COALESCE(v_d, (x + INTERVAL '1 day'))"},
      {"DECLARE @d DATE;", "ISNULL(@d, GETDATE() + 1)", "COALESCE(v_d, NOW() + INTERVAL '1 day')"},
      {"", "ISNULL(a, GETDATE())", "COALESCE(a, NOW())"},
  };
  ExpectTranslated(cases);
}

TEST(NullFunctions, ZeroifnullIsNeverNull) {
  ExprRun run("", "ZEROIFNULL(x)");
  EXPECT_EQ(run.first()->may_be_null, 0);
  ExprRun isnull("", "ISNULL(x, 0)");
  EXPECT_EQ(isnull.first()->may_be_null, 1);
}

TEST(NullFunctions, DecodeBecomesACaseExpression) {
  // The blanks after the removed commas stay.
  EXPECT_EQ(TranslateExpression({"", "DECODE(x, 1, 'a', 2, 'b', 'c')", ""}),
            "CASE x  WHEN 1 THEN  'a'  WHEN 2 THEN  'b'  ELSE 'c' END");
  const ExprCase cases[] = {
      {"", "DECODE(x, 1, 'a')", "CASE x WHEN 1 THEN 'a' END"},
      {"", "decode(x, 1, 'a', 'z')", "case x when 1 then 'a' else 'z' end"},
      {"", "DECODE(x)", "CASE x END"},
      {"DECLARE @x INT;", "DECODE(@x, 1, @x + 1)", "CASE v_x WHEN 1 THEN v_x + 1 END"},
      // A NULL search value makes the CASE a searched one.
      {"", "DECODE(x, NULL, 'n')", "CASE WHEN x IS NULL THEN 'n' END"},
      {"", "DECODE(x, NULL, 'n', 1, 'a')", "CASE WHEN x IS NULL THEN 'n' WHEN x = 1 THEN 'a' END"},
      {"", "DECODE(x, 1, 'a', NULL, 'n', 'd')", "CASE WHEN x = 1 THEN 'a' WHEN x IS NULL THEN 'n' ELSE 'd' END"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

TEST(NullFunctions, IifBecomesACaseExpressionForPostgres) {
  const ExprCase cases[] = {
      {"", "IIF(a > 0, 1, 2)", "CASE WHEN a > 0 THEN 1 ELSE 2 END"},
      {"DECLARE @a INT;", "iif(@a>0,'y','n')", "case when v_a>0 then 'y' else 'n' end"},
      {"DECLARE @a INT; DECLARE @b INT;", "IIF( @a = 1 AND @b IS NULL , @a , 0 )",
       "CASE WHEN v_a = 1 AND v_b IS NULL THEN v_a ELSE 0 END"},
      {"DECLARE @a INT;", "IIF((@a > 0), IIF(@a > 9, 'big', 'small'), 'none')",
       "CASE WHEN (v_a > 0) THEN CASE WHEN v_a > 9 THEN 'big' ELSE 'small' END ELSE 'none' END"},
      {"", "IIF(a > 0, 'p', 'n') + 'x'", "CASE WHEN a > 0 THEN 'p' ELSE 'n' END || 'x'"},
      // A "," missing: the call passes through as written.
      {"", "IIF(a > 0, 1)", "IIF(a > 0, 1)"},
  };
  ExpectTranslated(cases);
}

// COALESCE takes the type of its argument that ranks highest: text beside a
// number becomes the number's type, as T-SQL converts it; ISNULL takes its
// first argument's, so a text literal's number default is text.
TEST(NullFunctions, TextBesideNumbersTakesSqlServersType) {
  const char* declare = "DECLARE @s VARCHAR(10); DECLARE @t NVARCHAR(5); DECLARE @n INT; DECLARE @d DECIMAL(5, 2);";
  const ExprCase cases[] = {
      {declare, "COALESCE(@s, 1)", "COALESCE(CAST(v_s AS INT), 1)"},
      {declare, "COALESCE(@s, @t, @d, 0)", "COALESCE(CAST(v_s AS NUMERIC), CAST(v_t AS NUMERIC), v_d, 0)"},
      {declare, "COALESCE(@n, @s)", "COALESCE(v_n, CAST(v_s AS INT))"},
      {declare, "ISNULL('Unassigned', 1)", "COALESCE('Unassigned', '1')"},
      // Text alone, and a text literal PostgreSQL reads as the number, stay.
      {declare, "COALESCE(@s, @t, 'x')", "COALESCE(v_s, v_t, 'x')"},
      {declare, "COALESCE('7', @n)", "COALESCE('7', v_n)"},
  };
  ExpectTranslated(cases);
}

// CHOOSE picks by position from 1; an index out of range matches no WHEN
// and gives NULL, as in SQL Server.
TEST(NullFunctions, ChooseBecomesACaseExpressionForPostgres) {
  const ExprCase cases[] = {
      {"", "CHOOSE(i, 'a', 'b', 'c')", "CASE i WHEN 1 THEN 'a' WHEN 2 THEN 'b' WHEN 3 THEN 'c' END"},
      {"DECLARE @i INT;", "choose(@i,'x','y')", "case v_i when 1 then 'x' when 2 then 'y' end"},
      {"", "CHOOSE(MONTH(d), 1, 2.5)", "CASE EXTRACT(MONTH FROM d)::INT WHEN 1 THEN 1 WHEN 2 THEN 2.5 END"},
      {"DECLARE @i INT;", "CHOOSE(@i + 1, CHOOSE(@i, 'a', 'b'), 'c') + 'x'",
       "CASE v_i + 1 WHEN 1 THEN CASE v_i WHEN 1 THEN 'a' WHEN 2 THEN 'b' END WHEN 2 THEN 'c' END || 'x'"},
      // SQL Server takes the index as an INT: a fraction is cut toward zero,
      // a MONEY rounded.
      {"", "CHOOSE(2.7, 'a', 'b')", "CASE TRUNC(2.7) WHEN 1 THEN 'a' WHEN 2 THEN 'b' END"},
      {"DECLARE @d DECIMAL(5, 2);", "CHOOSE(@d * 2, 'a', 'b')", "CASE TRUNC(v_d * 2) WHEN 1 THEN 'a' WHEN 2 THEN 'b' END"},
      {"DECLARE @f FLOAT;", "CHOOSE(@f, 'a', 'b')", "CASE TRUNC(v_f) WHEN 1 THEN 'a' WHEN 2 THEN 'b' END"},
      {"DECLARE @m MONEY;", "CHOOSE(@m, 'a', 'b')", "CASE ROUND(v_m) WHEN 1 THEN 'a' WHEN 2 THEN 'b' END"},
      // Without a value to choose the call stays as written.
      {"", "CHOOSE(i)", "CHOOSE(i)"},
  };
  ExpectTranslated(cases);
}

TEST(NullFunctions, OtherTargets) {
  const TargetCase cases[] = {
      {SQL_SQLSERVER, SQL_SQLSERVER, "ISNULL(a, b)", "ISNULL(a, b)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "ISNULL(a, b, c)", "COALESCE(a, b, c)"},
      {SQL_SQLSERVER, SQL_ORACLE, "ISNULL(a, b)", "NVL(a, b)"},
      {SQL_SQLSERVER, SQL_ORACLE, "ISNULL(a, b, c)", "COALESCE(a, b, c)"},
      {SQL_SQLSERVER, SQL_MYSQL, "ISNULL(a, b)", "IFNULL(a, b)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "NVL(a, b)", "ISNULL(a, b)"},
      {SQL_SQLSERVER, SQL_MYSQL, "NVL(a, b)", "IFNULL(a, b)"},
      {SQL_SQLSERVER, SQL_ORACLE, "NVL(a, b, c)", "COALESCE(a, b, c)"},
      {SQL_SQLSERVER, SQL_ORACLE, "VALUE(a, b)", "COALESCE(a, b)"},
      {SQL_SQLSERVER, SQL_ORACLE, "ZEROIFNULL(a)", "NVL(a, 0)"},
      {SQL_SQLSERVER, SQL_MYSQL, "ZEROIFNULL(a)", "IFNULL(a, 0)"},
      {SQL_SQLSERVER, SQL_TERADATA, "ZEROIFNULL(a)", "ZEROIFNULL(a)"},
      {SQL_SQLSERVER, SQL_ORACLE, "DECODE(x, 1, 'a')", "DECODE(x, 1, 'a')"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "DECODE(x, 1, 'a')", "CASE x WHEN 1 THEN 'a' END"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "IIF(a > 0, 1, 2)", "IIF(a > 0, 1, 2)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "CHOOSE(i, 'a', 'b')", "CHOOSE(i, 'a', 'b')"},
      {SQL_SQLSERVER, SQL_MYSQL, "CHOOSE(i, 'a', 'b')", "CHOOSE(i, 'a', 'b')"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "IFNULL(a, b)", "CASE WHEN a IS NULL THEN b ELSE NULL END"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "IFNULL(a, b, c)", "CASE WHEN a IS NULL THEN b ELSE c END"},
      {SQL_DIALECT_16, SQL_SQLSERVER, "IFNULL(a, b)", "ISNULL(a, b)"},
      {SQL_MYSQL, SQL_ORACLE, "IFNULL(a, b)", "NVL(a, b)"},
      {SQL_DIALECT_9, SQL_ORACLE, "IFNULL(a, b)", "NVL2(a, NULL, b)"},
      {SQL_DIALECT_9, SQL_ORACLE, "IFNULL(a, b, c)", "NVL2(a, c, b)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

TEST(NullFunctions, FailedCallsArePassedThroughOrRefused) {
  // VALUE's handler fails at the end of the text; names from S on get no
  // pass-through, so the name is no call.
  ExprRun value("", "VALUE(");
  EXPECT_NE(value.first()->type, TOKEN_FUNCTION);
  ExprRun isnull("", "ISNULL(a)");
  EXPECT_EQ(isnull.first()->type, TOKEN_FUNCTION);
}

TEST(NullFunctions, InARoutine) {
  const testing_sqlparser::Case cases[] = {
      {"CREATE FUNCTION f (@a INT, @s VARCHAR(10)) RETURNS VARCHAR(20) AS\n"
       "BEGIN\n"
       "  RETURN ISNULL(@s, 'none') + ' ' + IIF(@a > 0, '+', '-')\n"
       "END",
       "CREATE OR REPLACE  FUNCTION f (va INT, vs VARCHAR(10)) RETURNS VARCHAR(20) AS $$\n"
       "BEGIN\n"
       "  vs := CAST(vs AS VARCHAR(10));\n"
       "  RETURN COALESCE(vs, 'none') || ' ' || CASE WHEN va > 0 THEN '+' ELSE '-' END;\n"
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  testing_sqlparser::ExpectConverted(cases);
}

}  // namespace
