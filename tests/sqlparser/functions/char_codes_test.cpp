// ASCII, CHAR, CHR, UNISTR, CONCAT, COMPARE, BASE64_DECODE, BASE64_ENCODE and
// HTML_ENCODE by target.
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

// Runs tables of input and expected text through the translator to pin down how character-code,
// concatenation, comparison and encoding calls come out. An ExprCase row holds optional
// declarations, an expression and its expected PostgreSQL text, while a TargetCase row names the
// source and target dialects first. Most tables go to ExpectTranslated, and whole procedures go to
// ExpectConverted. ExprRun is used where a test must also look at the first token's type or data
// class, which the output text does not show.
TEST(CharCodes, PostgresForms) {
  // A constant code such as 65 is known to be in range and gives a bare CHR, but CHAR(@n + 1)
  // needs the CASE, which writes its argument twice. COMPARE likewise writes both operands twice,
  // once for the equality test and once for the less-than test. Added keywords follow the letter
  // case of the call, and COMPARE with three arguments stays as written.
  const ExprCase cases[] = {
      {"", "CHAR(65)", "CHR(65)"},
      {"", "char(65)", "chr(65)"},
      {"DECLARE @n INT;", "CHAR(@n + 1)", "CASE WHEN v_n + 1 BETWEEN 0 AND 255 THEN CHR(v_n + 1) END"},
      {"", "ASCII(s)", "NULLIF(ASCII(s), 0)"},
      {"", "CHR(65)", "CHR(65)"},
      {"", "CONCAT(a, b, c)", "CONCAT(a, b, c)"},
      {"", "UNISTR(s)", "UNISTR(s)"},
      {"", "BASE64_ENCODE(s)", "BASE64_ENCODE(s)"},
      {"", "HTML_ENCODE(s)", "HTML_ENCODE(s)"},
      {"", "COMPARE(a, b)", "CASE WHEN a = b THEN 0 WHEN a < b THEN -1 ELSE 1 END"},
      {"", "compare(a, b)", "case when a = b then 0 when a < b then -1 else 1 end"},
      {"", "COMPARE(a,b)", "CASE WHEN a = b THEN 0 WHEN a < b THEN -1 ELSE 1 END"},
      {"DECLARE @s VARCHAR(5);", "COMPARE(@s + 'x', CHAR(65))",
       "CASE WHEN v_s || 'x' = CHR(65) THEN 0 WHEN v_s || 'x' < CHR(65) THEN -1 ELSE 1 END"},
      // Tokens an argument's translation removed stay out of the copies.
      {"", "COMPARE(IIF(a > 1, 'x', 'y'), b)",
       "CASE WHEN CASE WHEN a > 1 THEN 'x' ELSE 'y' END = b THEN 0 WHEN CASE WHEN a > 1 THEN 'x' ELSE 'y' END < b "
       "THEN -1 ELSE 1 END"},
      {"", "COMPARE(a, b, c)", "COMPARE(a, b, c)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// PostgreSQL has no "+" for text: CHAR and CONCAT give strings, ASCII a
// number.
// ASCII('') is NULL and CHAR outside 0 to 255 is NULL in SQL Server.
TEST(CharCodes, CodesOutsideTheRangeGiveNull) {
  // PostgreSQL's ASCII gives 0 for text without characters, so NULLIF turns that 0 into NULL; the
  // literal 'A' can't be empty and needs no wrapper. For CHAR(300) the range test fails, and a
  // CASE without ELSE yields NULL instead of calling CHR.
  const ExprCase cases[] = {
      {"", "ASCII('')", "NULLIF(ASCII(''), 0)"},
      {"DECLARE @s VARCHAR(5);", "ASCII(@s)", "NULLIF(ASCII(v_s), 0)"},
      {"", "ASCII('A')", "ASCII('A')"},
      {"", "CHAR(300)", "CASE WHEN 300 BETWEEN 0 AND 255 THEN CHR(300) END"},
      {"DECLARE @n INT;", "CHAR(@n + 1)", "CASE WHEN v_n + 1 BETWEEN 0 AND 255 THEN CHR(v_n + 1) END"},
      {"", "CHAR(13) + CHAR(10)", "CHR(13) || CHR(10)"},
  };
  ExpectTranslated(cases);
}

TEST(CharCodes, StringResultsJoinWithPipes) {
  // The operands decide what "+" becomes. In CHAR(ASCII(@s) + 1) + @s the inner "+" adds numbers
  // and stays, while the outer one joins strings and turns into pipes. CHAR(65) + @n keeps its "+"
  // because @n is an INT, even though the left side is a string.
  const ExprCase cases[] = {
      {"", "CHAR(13) + CHAR(10)", "CHR(13) || CHR(10)"},
      {"DECLARE @s VARCHAR(5);", "@s + CHAR(13) + CHAR(10) + @s", "v_s || CHR(13) || CHR(10) || v_s"},
      {"DECLARE @s VARCHAR(5);", "CONCAT(a, b) + @s", "CONCAT(a, b) || v_s"},
      {"DECLARE @s VARCHAR(5);", "CHAR(ASCII(@s) + 1) + @s", 
       "CASE WHEN NULLIF(ASCII(v_s), 0) + 1 BETWEEN 0 AND 255 THEN CHR(NULLIF(ASCII(v_s), 0) + 1) END || v_s"},
      {"", "ASCII(s) + 1", "NULLIF(ASCII(s), 0) + 1"},
      {"DECLARE @n INT;", "CHAR(65) + @n", "CHR(65) + v_n"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});

  for (const char* call : {"CHAR(65)", "CONCAT(a, b)"}) {
    SCOPED_TRACE(call);
    ExprRun run("", call);
    EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
    EXPECT_EQ(run.first()->data_class, DATA_STRING);
  }
  // ASCII's class stays unknown rather than string, in line with the row above where ASCII(s) + 1
  // keeps its "+".
  ExprRun ascii("", "ASCII(s)");
  EXPECT_EQ(ascii.first()->data_class, DATA_UNKNOWN);
}

// Column lists that reach the expression translator keep CHAR as a type.
TEST(CharCodes, CharAsAColumnTypeStays) {
  // The same word is a type after a column name but a call after SELECT, DISTINCT, CASE or the
  // opening parenthesis of IN. In the last row the first CASE is the input's own and the second is
  // the range test, which closes with its own END before WHEN 'a'.
  const ExprCase cases[] = {
      {"", "(Status CHAR(1), b INT)", "(Status CHAR(1), b INT)"},
      {"", "(a INT, [code] char(2))", "(a INT, code char(2))"},
      {"", "ALTER TABLE t ALTER COLUMN c CHAR(4)", "ALTER TABLE t ALTER COLUMN c CHAR(4)"},
      {"", "(SELECT CHAR(65))", "(SELECT CHR(65))"},
      {"", "COUNT(DISTINCT CHAR(x))", "COUNT(DISTINCT CASE WHEN x BETWEEN 0 AND 255 THEN CHR(x) END)"},
      {"", "x IN (CHAR(13), CHAR(10))", "x IN (CHR(13), CHR(10))"},
      {"", "(CASE CHAR(x) WHEN 'a' THEN 1 END)", 
       "(CASE CASE WHEN x BETWEEN 0 AND 255 THEN CHR(x) END WHEN 'a' THEN 1 END)"},
  };
  // Only the expression is passed on here, so declarations put in a row's first field would have
  // no effect.
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(testing_sqlparser::TranslateEveryToken(c.expression), c.expected);
  }
  // Both readings meet in one procedure: each column added by ALTER TABLE keeps CHAR, including
  // the one after the comma, while CHAR(65) inside VALUES becomes CHR(65).
  const testing_sqlparser::Case routines[] = {
      {"CREATE PROCEDURE p AS\n"
       "BEGIN\n"
       "  ALTER TABLE t ADD c CHAR(2), d CHAR(3)\n"
       "  INSERT INTO t (Status, b) VALUES (CHAR(65), 1)\n"
       "END",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n"
       "BEGIN\n"
       "  ALTER TABLE t ADD c CHAR(2), d CHAR(3);\n"
       "  INSERT INTO t (Status, b) VALUES (CHR(65), 1);\n"
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  testing_sqlparser::ExpectConverted(routines);
}

TEST(CharCodes, FailedCalls) {
  // CHAR for a source outside its four reads nothing: the pass-through
  // reads the call.
  ExprRun oracle("", "CHAR(x)", SQL_ORACLE, SQL_POSTGRESQL);
  EXPECT_EQ(oracle.first()->type, TOKEN_FUNCTION);
  EXPECT_EQ(oracle.output(), "CHAR(x)");
  // Calls with too few arguments, or cut off before the closing parenthesis, must come back
  // exactly as written.
  for (const char* expression : {"CONCAT(a)", "COMPARE(a)", "ASCII("}) {
    SCOPED_TRACE(expression);
    ExprRun run("", expression);
    EXPECT_EQ(run.output(), expression);
  }
}

TEST(CharCodes, OtherTargets) {
  // The source dialect changes what CHAR means. From DB2 a second argument may be a date format,
  // so USA gives style 101 or 'MM/DD/YYYY', or a length: with 10, RPAD over SUBSTR cuts longer
  // text to 10 characters and pads 'abc' with 7 blanks. For Oracle, CONCAT keeps its name with two
  // arguments but becomes a chain of pipes with three.
  const TargetCase cases[] = {
      {SQL_SQLSERVER, SQL_ORACLE, "CHAR(65)", "CHR(65)"},
      {SQL_DIALECT_9, SQL_SQLSERVER, "CHAR(65)", "CHR(65)"},
      {SQL_DB2, SQL_SQLSERVER, "CHAR(d, ISO)", "CONVERT(VARCHAR, d, 120)"},
      {SQL_DB2, SQL_SQLSERVER, "char(d, USA)", "convert(varchar, d, 101)"},
      {SQL_DB2, SQL_SQLSERVER, "CHAR(d, EUR)", "CONVERT(VARCHAR, d, 104)"},
      {SQL_DB2, SQL_ORACLE, "CHAR(d, USA)", "TO_CHAR(d, 'MM/DD/YYYY')"},
      {SQL_DB2, SQL_ORACLE, "CHAR(x, 10)", "RPAD(SUBSTR(x, 1, 10), 10)"},
      {SQL_DB2, SQL_ORACLE, "CHAR(x)", "TO_CHAR(x)"},
      {SQL_DB2, SQL_POSTGRESQL, "CHAR(x)", "CHAR(x)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "CHR(65)", "CHAR(65)"},
      {SQL_SQLSERVER, SQL_MYSQL, "CHR(65)", "CHAR(65 USING ASCII)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "CHR(65 USING NCHAR_CS)", "CHAR(65 USING NCHAR_CS)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "UNISTR(s)", "NCHAR(s)"},
      {SQL_SQLSERVER, SQL_MYSQL, "UNISTR(s)", "CHAR(s USING UCS2)"},
      {SQL_SQLSERVER, SQL_ORACLE, "CONCAT(a, b, c)", "a || b || c"},
      {SQL_SQLSERVER, SQL_ORACLE, "CONCAT(a, b)", "CONCAT(a, b)"},
      {SQL_SQLSERVER, SQL_SQLSERVER_SIBLING, "COMPARE(a, b)", "COMPARE(a, b)"},
      {SQL_SQLSERVER, SQL_ORACLE, "COMPARE(a, b)", "CASE WHEN a = b THEN 0 WHEN a < b THEN -1 ELSE 1 END"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "HTML_ENCODE(a + b)", "(SELECT a + b FOR XML PATH(''))"},
      {SQL_SQLSERVER, SQL_ORACLE, "HTML_ENCODE(s)", "HTF.ESCAPE_SC(s)"},
      {SQL_SQLSERVER, SQL_ORACLE, "BASE64_ENCODE(x)",
       "UTL_RAW.CAST_TO_VARCHAR2(UTL_ENCODE.BASE64_ENCODE(UTL_RAW.CAST_TO_RAW(x)))"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

TEST(CharCodes, InARoutine) {
  // The string join must also be recognized when the call sits in a SET statement of a full
  // procedure, where the assignment becomes := and the declaration moves ahead of BEGIN.
  const testing_sqlparser::Case cases[] = {
      {"CREATE PROCEDURE p AS\n"
       "BEGIN\n"
       "  DECLARE @crlf VARCHAR(2)\n"
       "  SET @crlf = CHAR(13) + CHAR(10)\n"
       "END",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n"
       "  DECLARE v_crlf VARCHAR(2);\n"
       "BEGIN\n"
       "  v_crlf := CHR(13) || CHR(10);\n"
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  testing_sqlparser::ExpectConverted(cases);
}

}  // namespace
