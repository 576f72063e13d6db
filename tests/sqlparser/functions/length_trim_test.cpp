// LEN, DATALENGTH, TRIM, LTRIM, RTRIM, STRIP, LPAD, RPAD, SPACE, REPEAT,
// REPLICATE, UPPER, LOWER and their kin, by target.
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

TEST(LengthTrim, PostgresForms) {
  const ExprCase cases[] = {
      {"", "LEN(x)", "LENGTH(RTRIM(x))"},
      {"", "len(x)", "length(rtrim(x))"},
      {"DECLARE @s VARCHAR(5);", "LEN(@s + 'x')", "LENGTH(RTRIM(v_s || 'x'))"},
      {"", "LEN(LTRIM(x)) + 1", "LENGTH(RTRIM(LTRIM(x))) + 1"},
      {"", "LEN (x)", "LENGTH(RTRIM (x))"},
      {"", "SPACE(5)", "RPAD(' ', 5)"},
      {"", "space(5)", "rpad(' ', 5)"},
      {"DECLARE @n INT;", "SPACE(@n * 2)", "RPAD(' ', CASE WHEN v_n * 2 >= 0 THEN v_n * 2 END)"},
      {"", "REPLICATE('ab', 3)", "REPEAT('ab', 3)"},
      {"", "replicate('ab', 3)", "repeat('ab', 3)"},
      {"", "REPEAT('ab', 3)", "REPEAT('ab', 3)"},
      {"", "LOWER(x)", "LOWER(x)"},
      {"", "UPPER(x)", "UPPER(x)"},
      {"", "LTRIM(x)", "LTRIM(x)"},
      {"", "RTRIM(x)", "RTRIM(x)"},
      {"", "LTRIM(x, 'ab')", "LTRIM(x, 'ab')"},
      {"", "TRIM(x)", "TRIM(x)"},
      {"", "TRIM('0' FROM x)", "TRIM('0' FROM x)"},
      {"", "TRIM(LEADING '0' FROM x)", "TRIM(LEADING '0' FROM x)"},
      {"", "TRIM(BOTH FROM x)", "TRIM(BOTH FROM x)"},
      {"DECLARE @s VARCHAR(5);", "TRIM(@s)", "TRIM(v_s)"},
      {"", "LPAD(x, 5)", "LPAD(x, 5)"},
      {"", "RPAD(x, 5, '*')", "RPAD(x, 5, '*')"},
      {"", "CHAR_LENGTH(x)", "CHAR_LENGTH(x)"},
      {"", "OCTET_LENGTH(x)", "OCTET_LENGTH(x)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// PostgreSQL has no DATALENGTH; OCTET_LENGTH counts the same bytes.
TEST(LengthTrim, DatalengthBecomesOctetLength) {
  const ExprCase cases[] = {
      {"", "DATALENGTH(x)", "OCTET_LENGTH(x)"},
      {"", "datalength(x)", "octet_length(x)"},
      {"DECLARE @s VARCHAR(5);", "DATALENGTH(@s) - LEN(@s)", "OCTET_LENGTH(v_s) - LENGTH(RTRIM(v_s))"},
      {"", "DATALENGTH(ISNULL(x, ''))", "OCTET_LENGTH(COALESCE(x, ''))"},
      {"", "DATALENGTH(x) + 1", "OCTET_LENGTH(x) + 1"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// PostgreSQL has no "+" for text: a call that yields a string makes "+"
// beside another string a concatenation.
// A negative count gives NULL in SQL Server, '' from RPAD and REPEAT.
TEST(LengthTrim, NegativeCountsGiveNull) {
  const ExprCase cases[] = {
      {"DECLARE @n INT;", "SPACE(@n)", "RPAD(' ', CASE WHEN v_n >= 0 THEN v_n END)"},
      {"DECLARE @n INT;", "REPLICATE('ab', @n - 1)", "REPEAT('ab', CASE WHEN v_n - 1 >= 0 THEN v_n - 1 END)"},
      {"", "REPLICATE('ab', LEN(x))", "REPEAT('ab', CASE WHEN LENGTH(RTRIM(x)) >= 0 THEN LENGTH(RTRIM(x)) END)"},
      // A number needs no test; a negative one is NULL.
      {"", "SPACE(3)", "RPAD(' ', 3)"},
      {"", "REPLICATE('-', 10)", "REPEAT('-', 10)"},
      {"", "REPLICATE('-', -1)", "REPEAT('-', NULL)"},
      {"", "SPACE(-2)", "RPAD(' ', NULL)"},
  };
  ExpectTranslated(cases);
}

// SQL Server keeps NCHAR and NVARCHAR text in two bytes a character.
TEST(LengthTrim, DatalengthOfNationalTextCountsTwoBytes) {
  const ExprCase cases[] = {
      {"DECLARE @s NVARCHAR(10);", "DATALENGTH(@s)", "(LENGTH(v_s) * 2)"},
      {"DECLARE @s NCHAR(10);", "DATALENGTH(@s) / 2", "(LENGTH(v_s) * 2) / 2"},
      {"", "DATALENGTH(N'abc')", "(LENGTH('abc') * 2)"},
      {"DECLARE @s VARCHAR(10);", "DATALENGTH(@s)", "OCTET_LENGTH(v_s)"},
      {"", "DATALENGTH('abc')", "OCTET_LENGTH('abc')"},
      {"", "DATALENGTH(x)", "OCTET_LENGTH(x)"},
  };
  ExpectTranslated(cases);
}

// An NCHAR, NVARCHAR or NTEXT column of a table the routine creates counts
// two bytes a character too, in the select list (before FROM) and in WHERE;
// a column of the same name in another table of the statement that is not
// national leaves the bytes as PostgreSQL counts them.
TEST(LengthTrim, DatalengthOfNationalColumnsCountsTwoBytes) {
  const std::string head =
      "CREATE PROCEDURE p AS\nBEGIN\n  CREATE TABLE #a (n NVARCHAR(9), c NCHAR(2), t NTEXT, v VARCHAR(9))\n"
      "  CREATE TABLE #b (n VARCHAR(9))\n";
  const testing_sqlparser::Case cases[] = {
      {"SELECT DATALENGTH(n), DATALENGTH(c), DATALENGTH(t), DATALENGTH(v) FROM #a",
       "SELECT (LENGTH(n) * 2), (LENGTH(c) * 2), (LENGTH(t) * 2), OCTET_LENGTH(v) FROM \"#a\""},
      {"DELETE FROM #a WHERE DATALENGTH(n) / 2 > 3", "DELETE FROM \"#a\" WHERE (LENGTH(n) * 2) / 2 > 3"},
      {"SELECT DATALENGTH(n) FROM #b", "SELECT OCTET_LENGTH(n) FROM \"#b\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string out = testing_sqlparser::ConvertRoutine(head + "  " + c.input + "\nEND");
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

// A number or date variable converts to text as SQL Server converts it; a
// fixed-size one has as many bytes in PostgreSQL.
TEST(LengthTrim, DeclaredNumbersAndDatesConvert) {
  const ExprCase cases[] = {
      {"DECLARE @n INT;", "LEN(@n)", "LENGTH(RTRIM(CAST(v_n AS VARCHAR)))"},
      {"DECLARE @n DECIMAL(10, 2);", "LEN(@n)", "LENGTH(RTRIM(CAST(v_n AS VARCHAR)))"},
      {"DECLARE @d DATETIME;", "LEN(@d)", "LENGTH(RTRIM(REPLACE(TO_CHAR(v_d, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ')))"},
      {"DECLARE @d DATE;", "LEN(@d)", "LENGTH(RTRIM(CAST(v_d AS VARCHAR)))"},
      {"DECLARE @s VARCHAR(5);", "LEN(@s)", "LENGTH(RTRIM(v_s))"},
      // LEN ignores trailing blanks: a CHAR(n) needs no padding there.
      {"DECLARE @c CHAR(3);", "LEN(@c)", "LENGTH(RTRIM(v_c))"},
      {"DECLARE @n INT;", "DATALENGTH(@n)", "PG_COLUMN_SIZE(v_n)"},
      {"DECLARE @n BIGINT;", "DATALENGTH(@n) + 1", "PG_COLUMN_SIZE(v_n) + 1"},
      {"DECLARE @d DATETIME;", "DATALENGTH(@d)", "PG_COLUMN_SIZE(v_d)"},
  };
  ExpectTranslated(cases);
}

// LEN of a number known by its kind, or of a count, is the length of its
// text; a value of another or an unknown type stays as it is.
TEST(LengthTrim, NumbersCountTheirText) {
  const ExprCase cases[] = {
      {"DECLARE @i INT;", "LEN(@i + 1)", "LENGTH(RTRIM(CAST(v_i + 1 AS VARCHAR)))"},
      {"DECLARE @d DECIMAL(5, 2);", "LEN(-@d * 2)", "LENGTH(RTRIM(CAST(-v_d * 2 AS VARCHAR)))"},
      {"", "LEN(12.50)", "LENGTH(RTRIM(CAST(12.50 AS VARCHAR)))"},
      {"", "LEN(COUNT(*))", "LENGTH(RTRIM(CAST(COUNT(*) AS VARCHAR)))"},
      {"", "LEN(COUNT_BIG(DISTINCT x))", "LENGTH(RTRIM(CAST(COUNT_BIG(DISTINCT x) AS VARCHAR)))"},
      {"DECLARE @i INT;", "LEN(MAX(@i))", "LENGTH(RTRIM(CAST(MAX(v_i) AS VARCHAR)))"},
      {"DECLARE @i INT;", "LEN(SUM(@i * 2))", "LENGTH(RTRIM(CAST(SUM(v_i * 2) AS VARCHAR)))"},
      {"", "LEN(MAX(x))", "LENGTH(RTRIM(MAX(x)))"},
      {"DECLARE @f FLOAT;", "LEN(@f + 1)", "LENGTH(RTRIM(v_f + 1))"},
      {"DECLARE @m MONEY;", "LEN(MIN(@m))", "LENGTH(RTRIM(MIN(v_m)))"},
      {"DECLARE @i INT;", "LEN(MAX(@i) + 'x')", "LENGTH(RTRIM(MAX(v_i) || 'x'))"},
  };
  ExpectTranslated(cases);
}

TEST(LengthTrim, StringCallsJoinWithPipes) {
  const ExprCase cases[] = {
      {"", "UPPER(a) + LOWER(b)", "UPPER(a) || LOWER(b)"},
      {"", "REPLICATE(a, 2) + TRIM(b)", "REPEAT(a, 2) || TRIM(b)"},
      {"", "LTRIM(a) + RTRIM(b)", "LTRIM(a) || RTRIM(b)"},
      {"", "SPACE(2) + UPPER(a)", "RPAD(' ', 2) || UPPER(a)"},
      {"DECLARE @s VARCHAR(5);", "@s + LOWER(a)", "v_s || LOWER(a)"},
      {"DECLARE @s VARCHAR(5);", "TRIM(a) + @s", "TRIM(a) || v_s"},
      {"", "UPPER(a) + LOWER(b) + REPLICATE('-', 2)", "UPPER(a) || LOWER(b) || REPEAT('-', 2)"},
      // Lengths are numbers; a column alone decides nothing.
      {"", "LEN(a) + LEN(b)", "LENGTH(RTRIM(a)) + LENGTH(RTRIM(b))"},
      {"", "DATALENGTH(a) + LEN(b)", "OCTET_LENGTH(a) + LENGTH(RTRIM(b))"},
      {"", "UPPER(a) + b", "UPPER(a) + b"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

TEST(LengthTrim, StringCallsAreMarkedForEveryTarget) {
  const char* strings[] = {"UPPER(a)", "LOWER(a)", "TRIM(a)", "REPLICATE(a, 2)", "LTRIM(a)", "RTRIM(a)", "SPACE(2)"};
  const char* others[] = {"LEN(a)", "DATALENGTH(a)", "REPEAT(a, 2)", "UCASE(a)", "LPAD(a, 2)"};
  for (SqlDialect target : {SQL_POSTGRESQL, SQL_ORACLE, SQL_SQLSERVER, SQL_MYSQL}) {
    for (const char* e : strings) {
      SCOPED_TRACE(std::to_string(target) + ": " + e);
      ExprRun run("", e, SQL_SQLSERVER, target);
      EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
      EXPECT_EQ(run.first()->data_class, DATA_STRING);
    }
    for (const char* e : others) {
      SCOPED_TRACE(std::to_string(target) + ": " + e);
      ExprRun run("", e, SQL_SQLSERVER, target);
      EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
      EXPECT_NE(run.first()->data_class, DATA_STRING);
    }
  }
}

// A call without the arguments its form needs: names before S pass through
// as written; from S on the name is no call, and the text still stays.
TEST(LengthTrim, IncompleteCalls) {
  const ExprCase cases[] = {
      {"", "REPLICATE('ab')", "REPLICATE('ab')"},
      {"", "REPEAT('ab')", "REPEAT('ab')"},
      {"", "LPAD(x)", "LPAD(x)"},
      {"", "LEN()", "LEN()"},
      {"", "DATALENGTH()", "DATALENGTH()"},
      {"", "(LEN())", "(LEN())"},
      {"", "SPACE()", "SPACE()"},
      {"", "UPPER()", "UPPER()"},
      {"", "TRIM()", "TRIM()"},
      // L, T and B alone are the string, not a trim side.
      {"", "TRIM(b)", "TRIM(b)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});

  ExprRun replicate("", "REPLICATE('ab')");
  EXPECT_EQ(replicate.first()->type, TOKEN_FUNCTION);  // through the pass-through
  EXPECT_NE(replicate.first()->data_class, DATA_STRING);
  ExprRun space("", "SPACE()");
  EXPECT_NE(space.first()->type, TOKEN_FUNCTION);
  ExprRun trim("", "TRIM(");
  EXPECT_NE(trim.first()->type, TOKEN_FUNCTION);
  // A missing ")" leaves off what goes after it.
  EXPECT_EQ(TranslateExpression({"", "LEN(x", ""}), "LENGTH(RTRIM(x");
}

TEST(LengthTrim, OtherTargetsAndSources) {
  const TargetCase cases[] = {
      {SQL_ORACLE, SQL_POSTGRESQL, "LEN(x)", "LENGTH(x)"},
      {SQL_SQLSERVER, SQL_ORACLE, "LEN(x)", "LENGTH(RTRIM(x))"},
      {SQL_SQLSERVER, SQL_MYSQL, "len(x)", "char_length(rtrim(x))"},
      {SQL_DB2, SQL_MYSQL, "LEN(x)", "CHAR_LENGTH(x)"},
      {SQL_SQLSERVER, SQL_TERADATA, "LEN(x)", "LEN(x)"},
      {SQL_ORACLE, SQL_SQLSERVER, "LENGTH(x)", "LEN(x)"},
      {SQL_ORACLE, SQL_MYSQL, "LENGTH(x)", "CHAR_LENGTH(x)"},
      {SQL_ORACLE, SQL_MYSQL, "LENGTHB(x)", "LENGTH(x)"},
      {SQL_SQLSERVER, SQL_ORACLE, "DATALENGTH(x)", "LENGTHB(x)"},
      {SQL_SQLSERVER, SQL_MYSQL, "DATALENGTH(x)", "LENGTH(x)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "DATALENGTH(x)", "DATALENGTH(x)"},
      {SQL_DB2, SQL_ORACLE, "CHAR_LENGTH(x, OCTETS)", "LENGTHB(x)"},
      {SQL_DB2, SQL_ORACLE, "CHARACTER_LENGTH(x, CODEUNITS16)", "LENGTH2(x)"},
      {SQL_DB2, SQL_ORACLE, "CHARACTER_LENGTH(x, CODEUNITS32)", "LENGTH4(x)"},
      {SQL_DB2, SQL_ORACLE, "CHARACTER_LENGTH(x, BYTES)", "CHARACTER_LENGTH(x)"},
      {SQL_DB2, SQL_ORACLE, "CHAR_LENGTH(x)", "LENGTH(x)"},
      {SQL_DB2, SQL_SQLSERVER, "CHARACTER_LENGTH(x)", "LEN(x)"},
      {SQL_DB2, SQL_ORACLE, "OCTET_LENGTH(x)", "LENGTHB(x)"},
      {SQL_DB2, SQL_ORACLE, "BIT_LENGTH(x)", "LENGTH(x) * 8"},
      {SQL_DB2, SQL_SQLSERVER, "BIT_LENGTH(x)", "LEN(x) * 8"},
      {SQL_DB2, SQL_SQLSERVER, "BYTE_LENGTH(x)", "DATALENGTH(x)"},
      {SQL_DB2, SQL_ORACLE, "BYTE_LENGTH(x)", "LENGTHB(x)"},
      {SQL_DB2, SQL_SQLSERVER, "TRIM(x)", "RTRIM(LTRIM(x))"},
      {SQL_DB2, SQL_ORACLE, "TRIM(L '0' FROM x)", "TRIM(LEADING '0' FROM x)"},
      {SQL_DB2, SQL_ORACLE, "trim(b from x)", "trim(both from x)"},
      {SQL_SQLSERVER, SQL_MYSQL, "LTRIM(x, 'ab')", "TRIM(LEADING 'ab' FROM x)"},
      {SQL_SQLSERVER, SQL_MYSQL, "rtrim(x, 'ab')", "trim(trailing 'ab' from x)"},
      {SQL_MYSQL, SQL_MYSQL, "LTRIM(x, 'ab')", "LTRIM(x, 'ab')"},
      {SQL_DB2, SQL_ORACLE, "STRIP(s, T, 'x')", "TRIM(TRAILING 'x' FROM s)"},
      {SQL_DB2, SQL_ORACLE, "STRIP(s, L, '0')", "TRIM(LEADING '0' FROM s)"},
      {SQL_DB2, SQL_ORACLE, "STRIP(s, B)", "TRIM(BOTH FROM s)"},
      {SQL_DB2, SQL_ORACLE, "STRIP(s)", "TRIM(s)"},
      {SQL_DB2, SQL_ORACLE, "STRIP(s, L, CHR(48))", "TRIM(LEADING CHR(48) FROM s)"},
      {SQL_DB2, SQL_POSTGRESQL, "STRIP(s, L, '0')", "STRIP(s, L, '0')"},
      {SQL_SQLSERVER, SQL_MYSQL, "LPAD(x, 5)", "LPAD(x, 5, ' ')"},
      {SQL_SQLSERVER, SQL_MYSQL, "RPAD(x, 5, '*')", "RPAD(x, 5, '*')"},
      {SQL_SQLSERVER, SQL_ORACLE, "SPACE(5)", "RPAD(' ', 5)"},
      {SQL_SQLSERVER, SQL_MYSQL, "SPACE(5)", "SPACE(5)"},
      {SQL_DB2, SQL_ORACLE, "REPEAT('ab', 3)", "RPAD('ab', LENGTH('ab') * 3, 'ab')"},
      {SQL_SQLSERVER, SQL_ORACLE, "replicate(s, n + 1)", "rpad(s, length(s) * (n + 1), s)"},
      {SQL_DB2, SQL_SQLSERVER, "REPEAT('ab', 3)", "REPLICATE('ab', 3)"},
      {SQL_SQLSERVER, SQL_MYSQL, "REPLICATE('ab', 3)", "REPEAT('ab', 3)"},
      {SQL_DB2, SQL_ORACLE, "LCASE(x)", "LOWER(x)"},
      {SQL_DB2, SQL_SQLSERVER, "UCASE(x)", "UPPER(x)"},
      {SQL_DB2, SQL_POSTGRESQL, "UCASE(x)", "UCASE(x)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

TEST(LengthTrim, RoutineWithStringCalls) {
  const std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE FUNCTION f (@a VARCHAR(10)) RETURNS VARCHAR(40) AS\n"
      "BEGIN\n"
      "  IF DATALENGTH(@a) > LEN(@a) RETURN UPPER(@a) + SPACE(1) + LOWER(@a)\n"
      "  RETURN REPLICATE(@a, 2)\n"
      "END\n");
  EXPECT_NE(out.find("IF OCTET_LENGTH(va) > LENGTH(RTRIM(va)) THEN RETURN UPPER(va) || RPAD(' ', 1) || LOWER(va);"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("RETURN REPEAT(va, 2);"), std::string::npos) << out;
}

}  // namespace
