// Type names used as conversion functions: NCHAR becomes CHR for
// PostgreSQL, the others keep their form there (VARCHAR_FORMAT_BIT loses its
// format); the rewrites of the other targets.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TranslateEveryToken;
using testing_sqlparser::TranslateExpression;

TEST(TypeNamedFunctions, ToPostgres) {
  const ExprCase cases[] = {
      {"", "STR(n, 10, 2)", "STR(n, 10, 2)"},
      {"", "DATE(s)", "DATE(s)"},
      {"", "HEXTORAW(s)", "HEXTORAW(s)"},
      {"", "STRING(a, b)", "STRING(a, b)"},
      {"", "DATETIME(x)", "DATETIME(x)"},
      {"", "VARCHAR_FORMAT_BIT(x, 'fmt')", "VARCHAR_FORMAT_BIT(x)"},
      {"", "VARCHAR_FORMAT(x, 'fmt')", "VARCHAR_FORMAT(x, 'fmt')"},
      {"", "EMPTY_BLOB()", "EMPTY_BLOB()"},
      // The arguments are translated as expressions.
      {"DECLARE @n INT;", "STR(@n * 2, 10)", "STR(v_n * 2, 10)"},
      {"DECLARE @s VARCHAR(8);", "DATE(@s + '01')", "DATE(v_s || '01')"},
  };
  ExpectTranslated(cases);
}

// PostgreSQL has no NCHAR function; CHR gives the character of a code, and
// the call is a string, so "+" after it joins.
TEST(TypeNamedFunctions, NcharBecomesChr) {
  const ExprCase cases[] = {
      {"", "NCHAR(65)", "CHR(65)"},
      {"", "nchar(9)", "chr(9)"},
      {"", "NCHAR(13) + NCHAR(10)", "CHR(13) || CHR(10)"},
      {"DECLARE @s VARCHAR(10);", "@s + NCHAR(9) + @s", "v_s || CHR(9) || v_s"},
      {"DECLARE @n INT;", "NCHAR(CASE WHEN @n > 9 THEN 9 ELSE @n END)",
       "CHR(CASE WHEN v_n > 9 THEN 9 ELSE v_n END)"},
  };
  ExpectTranslated(cases);
  // The type of a conversion is no call.
  EXPECT_EQ(TranslateEveryToken("TRY_CONVERT(NCHAR(23), d, 126)"),
            "REPLACE(TO_CHAR (d, 'YYYY-MM-DD\"T\"HH24:MI:SS.MS'), '.000', '')");
  ExprRun run("", "NCHAR(65)");
  EXPECT_EQ(run.first()->data_class, DATA_STRING);
  // SQL Server has NCHAR itself.
  EXPECT_EQ(TranslateExpression({"", "NCHAR(65)", ""}, SQL_SQLSERVER, SQL_SQLSERVER), "NCHAR(65)");
}

TEST(TypeNamedFunctions, NcharInARoutine) {
  std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @crlf NVARCHAR(2)\n  SET @crlf = NCHAR(13) + NCHAR(10)\nEND");
  EXPECT_NE(out.find("v_crlf := CHR(13) || CHR(10);"), std::string::npos) << out;
}

TEST(TypeNamedFunctions, ToOracle) {
  const ExprCase cases[] = {
      {"", "STR(n, 10, 2)", "TO_CHAR(n)"},
      {"", "STR(n, 10)", "TO_CHAR(n)"},
      {"", "STRING(a, b, c)", "(a || b || c)"},
      // A day number, counted from 0001-01-01; a name is no day number.
      {"", "DATE(12)", "DATE '0001-01-01' + 12 - 1"},
      {"", "DATE(n)", "TO_DATE(n)"},
      {"", "DATE('abc')", "TO_DATE('abc')"},
      {"", "DATE('20240131')", "TO_DATE('20240131', 'YYYYMMDD')"},
      // A date value is cut to its day.
      {"", "DATE(CURRENT_TIMESTAMP)", "TRUNC(SYSTIMESTAMP)"},
      {"", "EMPTY_NCLOB()", "EMPTY_CLOB()"},
      {"", "DBCLOB(x)", "TO_CLOB(x)"},
      {"", "TO_NCLOB(x, 1)", "TO_CLOB(x)"},
      {"", "BLOB(x, 10)", "TO_BLOB(x)"},
      {"", "NCLOB(x)", "TO_NCLOB(x)"},
      {"", "VARCHAR_BIT_FORMAT(x, 'f')", "HEXTORAW(x)"},
      {"", "VARCHAR_FORMAT(x, 'YYYY')", "TO_CHAR(x, 'YYYY')"},
      {"", "VARCHAR_FORMAT_BIT(x, 'f')", "RAWTOHEX(x)"},
      {"", "TIMESTAMP_ISO(x)", "TO_TIMESTAMP(x)"},
      {"", "TIMESTAMP_FORMAT(x, 'YYYY')", "TO_TIMESTAMP(x, 'YYYY')"},
      {"", "LONG_VARCHAR(x)", "TO_CLOB(x)"},
      {"", "VARGRAPHIC(x)", "TO_NCHAR(x)"},
      {"", "NVARCHAR(x)", "TO_NCHAR(x)"},
      {"", "NVARCHAR(x, 5)", "NVARCHAR(x, 5)"},
      {"", "NCHAR(x)", "TO_NCHAR(x)"},
      {"", "CSCONVERT(x, _utf8)", "CONVERT(x, _utf8)"},
      // DB2 calls a type name after an operator or "(".
      {"", "VARCHAR(x)", "TO_CHAR(x)"},
      {"", "(TIMESTAMP(x, y))", "(TO_TIMESTAMP(x, y))"},
  };
  ExpectTranslated(cases, {.source = SQL_DB2, .target = SQL_ORACLE});
}

TEST(TypeNamedFunctions, ToSqlServerAndMySql) {
  const ExprCase sqlserver[] = {
      {"", "DATE(x)", "CONVERT(DATE, x)"},
      {"", "DATE('2024-01-31')", "CONVERT(DATE, '2024-01-31')"},
      {"", "DATE(12)", "DATE(12)"},
      {"", "DATETIME(x)", "CONVERT(DATETIME, x)"},
      {"", "STRING(a, b)", "CONCAT(a, b)"},
  };
  ExpectTranslated(sqlserver, {.source = SQL_DB2, .target = SQL_SQLSERVER});
  const ExprCase mysql[] = {
      {"", "STR(n, 10, 2)", "CONVERT(n, CHAR)"},
      {"", "BINTOSTR(x)", "HEX(x)"},
  };
  ExpectTranslated(mysql, {.source = SQL_DB2, .target = SQL_MYSQL});
}

// CLOB, TIMESTAMP and VARCHAR are calls in DB2 code, but not after a name:
// in c VARCHAR(10) the name is a column and its type.
TEST(TypeNamedFunctions, Db2TypeNamesAreCallsOnlyWhereTheyCanBe) {
  const struct {
    const char* text;
    bool call;
  } cases[] = {
      {"c VARCHAR(10)", false},
      {"c TIMESTAMP(6)", false},
      {"+ VARCHAR(x)", true},
      {"( CLOB(x)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing_sqlparser::Scan scan(c.text, SQL_DB2, SQL_ORACLE);
    SqlParser& p = scan.parser();
    p.GetNextToken();
    Token* name = p.GetNextToken();
    EXPECT_EQ(p.ParseFunction(name), c.call);
    EXPECT_EQ(name->type == TOKEN_FUNCTION, c.call);
  }
}

// Elsewhere these words with "(" are types: the text is read as written,
// "(" and ")" kept in step.
TEST(TypeNamedFunctions, OtherTypeNamesReadAsWritten) {
  const ExprCase cases[] = {
      {"DECLARE @n INT;", "f(VARCHAR(4), @n)", "f(VARCHAR(4), v_n)"},
      {"DECLARE @n INT;", "f(TIMESTAMP(6), CLOB(1), @n + 1)", "f(TIMESTAMP(6), CLOB(1), v_n + 1)"},
  };
  ExpectTranslated(cases);
  ExpectTranslated(cases, {.target = SQL_ORACLE});
}

TEST(TypeNamedFunctions, InformixDatetimeLiteral) {
  const ExprCase cases[] = {
      {"", "DATETIME (2024-01-31) YEAR TO DAY", "DATE '2024-01-31'"},
      {"", "DATETIME (10:30) HOUR TO MINUTE", "DATETIME (10:30) HOUR TO MINUTE"},
  };
  ExpectTranslated(cases, {.source = SQL_INFORMIX, .target = SQL_ORACLE});
}

TEST(TypeNamedFunctions, CallsCutOffByTheEndOfTheText) {
  const char* cut[] = {"STR(", "DATE(", "NCHAR(", "VARCHAR_FORMAT_BIT(x,", "BLOB(x,"};
  for (const char* text : cut) {
    SCOPED_TRACE(text);
    ExprRun run("", text);
    EXPECT_NE(run.first()->type, TOKEN_FUNCTION);
  }
  // A missing ")" or a comma at the end is tolerated where the form allows.
  ExprRun str("", "STR(n,");
  EXPECT_EQ(str.first()->type, TOKEN_FUNCTION);
  ExprRun nchar("", "NCHAR(65");
  EXPECT_EQ(nchar.first()->type, TOKEN_FUNCTION);
}

}  // namespace
