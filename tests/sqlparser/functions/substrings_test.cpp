// SUBSTRING, SUBSTR, LEFT, RIGHT, STUFF, INSERT, INSERTSTR, OVERLAY, REPLACE,
// STR_REPLACE and TRANSLATE by target.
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

// Translates substring and replacement calls and compares the resulting text, first for
// PostgreSQL, then for other source and target pairs, and last inside a whole routine. Most tests
// are tables handed to ExpectTranslated; ExprRun is used where the token type, the data class or
// the parser's position matters. The PostgreSQL rows cover what the rewrite must preserve from
// T-SQL: string "+", numbers read as text, negative lengths, and STUFF's NULL results. What an
// argument is known to be, from its declaration or its form, decides whether a cast, a guard or a
// checked function is added.
TEST(Substrings, KeepTheirFormForPostgres) {
  // The nested row gets LEFT_CHECKED because its length is the result of a SUBSTRING, which is not
  // known to be zero or more; the literal lengths leave the other calls alone.
  const ExprCase cases[] = {
      {"", "SUBSTRING(s, 2, 3)", "SUBSTRING(s, 2, 3)"},
      {"", "substring(s FROM 2 FOR 3)", "substring(s FROM 2 FOR 3)"},
      {"DECLARE @s VARCHAR(5); DECLARE @n INT;", "SUBSTRING(@s, @n + 1, 2)", "SUBSTRING(v_s, v_n + 1, 2)"},
      {"", "LEFT(s, 3)", "LEFT(s, 3)"},
      {"", "RIGHT(s, 3)", "RIGHT(s, 3)"},
      {"", "REPLACE(s, 'a', 'b')", "REPLACE(s, 'a', 'b')"},
      {"", "TRANSLATE(s, 'ab', 'xy')", "TRANSLATE(s, 'ab', 'xy')"},
      {"", "REPLACE(LEFT(s, SUBSTRING(t, 1, 1)), 'a', 'b')", "REPLACE(LEFT_CHECKED(s, SUBSTRING(t, 1, 1)), 'a', 'b')"},
      // Missing ")" is no error.
      {"", "LEFT(s, 3", "LEFT(s, 3"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// PostgreSQL has no "+" for text: every call of these that yields a string
// makes "+" a concatenation.
TEST(Substrings, StringResultsJoinWithPipes) {
  // The bare columns s and t have no declared type, so in the first two rows only the calls
  // themselves can tell the translator that "+" joins strings.
  const ExprCase cases[] = {
      {"", "SUBSTRING(s, 1, 2) + RIGHT(t, 1)", "SUBSTRING(s, 1, 2) || RIGHT(t, 1)"},
      {"", "LEFT(s, 1) + LEFT(t, 1)", "LEFT(s, 1) || LEFT(t, 1)"},
      {"DECLARE @s VARCHAR(5);", "REPLACE(s, 'a', 'b') + @s", "REPLACE(s, 'a', 'b') || v_s"},
      {"DECLARE @s VARCHAR(5);", "@s + STUFF(s, 1, 2, 'x')", "v_s || OVERLAY(s PLACING 'x' FROM 1 FOR 2)"},
      {"DECLARE @s VARCHAR(5);", "SUBSTRING(s FROM 2) + @s", "SUBSTRING(s FROM 2) || v_s"},
      // A number operand keeps the addition.
      {"DECLARE @n INT;", "TRANSLATE(s, 'a', 'b') + @n", "TRANSLATE(s, 'a', 'b') + v_n"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});

  // Checks the mark behind the joins above: after translation the first token stands for the whole
  // call and carries DATA_STRING.
  for (const char* call : {"SUBSTRING(s, 2, 3)", "LEFT(s, 1)", "RIGHT(s, 1)", "REPLACE(s, 'a', 'b')",
                           "STUFF(s, 1, 2, 'x')", "SUBSTR(s, 2)"}) {
    SCOPED_TRACE(call);
    ExprRun run("", call);
    EXPECT_TRUE(run.result());
    EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
    EXPECT_EQ(run.first()->data_class, DATA_STRING);
  }
}

// STUFF gives NULL for a start outside the string or a negative length.
// LEFT and RIGHT of a number variable take its text.
TEST(Substrings, LeftAndRightOfANumberTakeItsText) {
  // PostgreSQL does not turn a number into text implicitly for left() and right(), so the cast is
  // needed for the call to resolve. VARCHAR without a length cuts nothing: for 12345, LEFT(..., 2)
  // sees all five digits and gives 12.
  const ExprCase cases[] = {
      {"DECLARE @n INT;", "LEFT(@n, 2)", "LEFT(CAST(v_n AS VARCHAR), 2)"},
      {"DECLARE @n DECIMAL(10, 2);", "RIGHT(@n, 2)", "RIGHT(CAST(v_n AS VARCHAR), 2)"},
      {"DECLARE @s VARCHAR(5);", "LEFT(@s, 2)", "LEFT(v_s, 2)"},
  };
  ExpectTranslated(cases);
}

// Every string function reads a number as its text, as T-SQL converts it:
// a variable, a literal; a FLOAT, whose text T-SQL writes otherwise, stays.
TEST(Substrings, StringFunctionsReadANumberAsText) {
  // Only arguments read as strings are cast. REPLACE casts all three, its literals 0 and 9
  // included, while the positions of SUBSTRING and the count of REPLICATE stay numbers.
  const ExprCase cases[] = {
      {"DECLARE @n INT;", "SUBSTRING(@n, 1, 2)", "SUBSTRING(CAST(v_n AS VARCHAR), 1, 2)"},
      {"DECLARE @n INT;", "REPLACE(@n, 0, 9)", "REPLACE(CAST(v_n AS VARCHAR), CAST(0 AS VARCHAR), CAST(9 AS VARCHAR))"},
      {"DECLARE @n BIGINT;", "CHARINDEX('3', @n)", "POSITION('3' IN  CAST(v_n AS VARCHAR))"},
      {"DECLARE @n INT;", "CHARINDEX('3', @n, 2)",
       "COALESCE(NULLIF(STRPOS(SUBSTR(CAST(v_n AS VARCHAR), GREATEST(2, 1)), '3'), 0) + GREATEST(2, 1) - 1, 0)"},
      {"DECLARE @n INT;", "PATINDEX('%3%', @n)", "PATINDEX('%3%', CAST(v_n AS VARCHAR))"},
      {"DECLARE @n DECIMAL(5, 2);", "UPPER(@n)", "UPPER(CAST(v_n AS VARCHAR))"},
      {"DECLARE @n INT;", "LTRIM(@n)", "LTRIM(CAST(v_n AS VARCHAR))"},
      {"DECLARE @n INT;", "REPLICATE(@n, 2)", "REPEAT(CAST(v_n AS VARCHAR), 2)"},
      {"DECLARE @f FLOAT;", "LOWER(@f)", "LOWER(v_f)"},
      {"DECLARE @s VARCHAR(5);", "REPLACE(@s, 'a', 'b')", "REPLACE(v_s, 'a', 'b')"},
  };
  ExpectTranslated(cases);
}

// A negative length stops SQL Server's LEFT, RIGHT and SUBSTRING with error
// 536, where PostgreSQL's left() and right() count it from the other end:
// a length that may be negative goes through the support file's checked
// forms; a length that cannot be keeps the call.
TEST(Substrings, ALengthThatMayBeNegativeIsChecked) {
  // @n has no known sign, so it stands for a length that may be negative.
  const char* declare = "DECLARE @p VARCHAR(50); DECLARE @n INT;";
  // CHARINDEX gives 0 when nothing is found, so CHARINDEX(...) - 1 can be -1 and needs the check.
  // The decision goes by the form of the expression, not its value: a subtraction is checked even
  // between literals, as is the bare column n. Only the length counts, which is why @n - 5 as a
  // start leaves SUBSTRING unchanged.
  const ExprCase cases[] = {
      {declare, "LEFT(@p, CHARINDEX('\\', @p) - 1)", "LEFT_CHECKED(v_p, POSITION('\\' IN v_p) - 1)"},
      {declare, "right(@p, @n)", "right_checked(v_p, v_n)"},
      {declare, "SUBSTRING(@p, 2, LEN(@p) - 2)", "SUBSTRING_CHECKED(v_p, 2, LENGTH(RTRIM(v_p)) - 2)"},
      {declare, "LEFT(@p, -1)", "LEFT_CHECKED(v_p, -1)"},
      {declare, "LEFT(@p, 2 - 3)", "LEFT_CHECKED(v_p, 2 - 3)"},
      {declare, "RIGHT(@p, n)", "RIGHT_CHECKED(v_p, n)"},
      // Literals, LEN, DATALENGTH, CHARINDEX and PATINDEX and the operators
      // that keep them positive; the start may be anything.
      {declare, "LEFT(@p, (2 + 3) * 2)", "LEFT(v_p, (2 + 3) * 2)"},
      {declare, "LEFT(@p, LEN(@p))", "LEFT(v_p, LENGTH(RTRIM(v_p)))"},
      {declare, "RIGHT(@p, CHARINDEX('.', @p) + 1)", "RIGHT(v_p, POSITION('.' IN v_p) + 1)"},
      {declare, "SUBSTRING(@p, @n - 5, 3)", "SUBSTRING(v_p, v_n - 5, 3)"},
      {declare, "SUBSTRING(@p, 2, DATALENGTH(@p) / 2)", "SUBSTRING(v_p, 2, OCTET_LENGTH(v_p) / 2)"},
      {declare, "SUBSTRING(@p, 2, PATINDEX('%x%', @p))", "SUBSTRING(v_p, 2, PATINDEX('%x%', v_p))"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

TEST(Substrings, StuffPastTheEndIsNull) {
  // The guard is a CASE without ELSE, so a failed condition yields NULL. A literal start of 2 or
  // more needs only the lower bound on LENGTH(s): with s = 'abc', a start of 4 fails 3 >= 4. A
  // variable start, or a literal 0, is tested with BETWEEN 1 AND LENGTH(s). A length that is not a
  // literal adds its own ">= 0" test.
  const ExprCase cases[] = {
      {"", "STUFF(s, 4, 0, 'x')", "CASE WHEN LENGTH(s) >= 4 THEN OVERLAY(s PLACING 'x' FROM 4 FOR 0) END"},
      {"DECLARE @n INT;", "STUFF(s, @n, 1, 'x')",
       "CASE WHEN v_n BETWEEN 1 AND LENGTH(s) THEN OVERLAY(s PLACING 'x' FROM v_n FOR 1) END"},
      {"DECLARE @k INT;", "STUFF(s, 2, @k, '')",
       "CASE WHEN LENGTH(s) >= 2 AND v_k >= 0 THEN OVERLAY(s PLACING '' FROM 2 FOR v_k) END"},
      {"", "STUFF(s, 0, 1, 'x')", "CASE WHEN 0 BETWEEN 1 AND LENGTH(s) THEN OVERLAY(s PLACING 'x' FROM 0 FOR 1) END"},
  };
  ExpectTranslated(cases);
}

TEST(Substrings, StuffBecomesOverlayForPostgres) {
  // The fourth argument moves up to follow PLACING, and start and length follow it. With s =
  // 'abcdef', STUFF(s, 1, 2, 'x') and its OVERLAY both give 'xcdef'. OVERLAY returns NULL for a
  // NULL replacement, so one that may be NULL is wrapped in COALESCE(..., ''); a string literal or
  // an argument that already is COALESCE or ISNULL with a literal fallback is not wrapped again.
  // In the nested row the guard repeats the translated inner call, because LENGTH must measure the
  // string after the first replacement.
  const ExprCase cases[] = {
      {"", "STUFF(s, 1, 2, 'x')", "OVERLAY(s PLACING 'x' FROM 1 FOR 2)"},
      {"", "stuff(s, 1, 2, 'x')", "overlay(s placing 'x' from 1 for 2)"},
      {"", "Stuff(s,1,2,'x')", "Overlay(s Placing 'x' From 1 For 2)"},
      {"DECLARE @s VARCHAR(5); DECLARE @n INT;", "STUFF(@s, @n + 1, @n * 2, COALESCE(@s, 'z'))",
       "CASE WHEN v_n + 1 BETWEEN 1 AND LENGTH(v_s) AND v_n * 2 >= 0 THEN "
       "OVERLAY(v_s PLACING COALESCE(v_s, 'z') FROM v_n + 1 FOR v_n * 2) END"},
      {"", "STUFF(STUFF(s, 1, 1, 'a'), 2, 1, 'b')",
       "CASE WHEN LENGTH(OVERLAY(s PLACING 'a' FROM 1 FOR 1)) >= 2 THEN "
       "OVERLAY(OVERLAY(s PLACING 'a' FROM 1 FOR 1) PLACING 'b' FROM 2 FOR 1) END"},
      // Tokens the new text's translation removed stay out of the copy.
      {"", "STUFF(s, 1, 1, IIF(a > 1, 'x', 'y'))",
       "OVERLAY(s PLACING COALESCE(CASE WHEN a > 1 THEN 'x' ELSE 'y' END, '') FROM 1 FOR 1)"},
      {"", "STUFF(s, 1, 1, N'x')", "OVERLAY(s PLACING 'x' FROM 1 FOR 1)"},
      // A NULL replacement deletes the characters.
      {"", "STUFF(s, 1, 2, NULL)", "OVERLAY(s PLACING '' FROM 1 FOR 2)"},
      {"DECLARE @r VARCHAR(5);", "STUFF(s, 1, 2, @r)", "OVERLAY(s PLACING COALESCE(v_r, '') FROM 1 FOR 2)"},
      {"DECLARE @r VARCHAR(5);", "STUFF(s, 1, 2, ISNULL(@r, 'x'))",
       "OVERLAY(s PLACING COALESCE(v_r, 'x') FROM 1 FOR 2)"},
      {"", "STUFF( s , 1 , 2 , 'x' )", "OVERLAY( s PLACING 'x' FROM 1 FOR 2 )"},
      {"", "STUFF(s,\n  1, 2,\n  'x')", "OVERLAY(s PLACING 'x' FROM\n 1 FOR 2)"},
      {"", "STUFF((SELECT ',' + name FROM t), 1, 1, '')",
       "OVERLAY((SELECT ',' || name FROM t) PLACING '' FROM 1 FOR 1)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

TEST(Substrings, StuffWithTooFewArgumentsIsNoCall) {
  // STUFF begins with S: a false handler gives no pass-through.
  ExprRun run("", "STUFF(s, 1, 2)");
  // The name must not be marked as a call when the handler gives up, and the check below confirms
  // that the failed attempt left the text untouched.
  EXPECT_NE(run.first()->type, TOKEN_FUNCTION);
  EXPECT_EQ(run.output(), "STUFF(s, 1, 2)");
}

// OVERLAY reads its unit clause only when one is written, so the tokens
// after the call stay with the expression.
TEST(Substrings, OverlayReadsNoFurtherThanItsCall) {
  // The "+ 'y'" rows would lose or misread their operator if the search for USING took a token
  // beyond the ")".
  const ExprCase cases[] = {
      {"", "OVERLAY(s PLACING 'x' FROM 1 FOR 2) + 'y'", "OVERLAY(s PLACING 'x' FROM 1 FOR 2) || 'y'"},
      {"", "OVERLAY(s PLACING 'x' FROM 1) + 'y'", "OVERLAY(s PLACING 'x' FROM 1) || 'y'"},
      {"", "OVERLAY(s, 'x', 1, 2) + 'y'", "OVERLAY(s, 'x', 1, 2) || 'y'"},
      {"", "OVERLAY(s PLACING 'x' FROM 1 FOR 2 USING OCTETS)", "OVERLAY(s PLACING 'x' FROM 1 FOR 2 USING OCTETS)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
  ExprRun run("", "OVERLAY(s PLACING 'x' FROM 1 FOR 2) z");
  EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
  // The stray z is no part of the call, so the parser must still stand on the closing parenthesis.
  EXPECT_EQ(run.parser().GetLastToken()->chr, ')');
}

TEST(Substrings, FailedCalls) {
  // Names up to R fall back to the pass-through; from S on the name is no call.
  struct FailCase {
    const char* expression;
    // Whether the first token is expected to end up as TOKEN_FUNCTION although the handler failed.
    bool call;
  };
  // STR_REPLACE has all its arguments here and fails for the missing ")" alone, unlike LEFT(s, 3
  // in the first test, which is accepted without it.
  const FailCase cases[] = {
      {"LEFT(s)", true},        {"RIGHT(s)", true},        {"REPLACE(s)", true},     {"INSERT(s, 1, 2)", true},
      {"SUBSTR(s)", false},     {"SUBSTR2(s)", false},     {"TRANSLATE(s, 'a')", false},
      {"STR_REPLACE(s, 'a', 'b'", false},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.expression);
    ExprRun run("", c.expression);
    EXPECT_EQ(run.first()->type == TOKEN_FUNCTION, c.call);
    // Whichever way the call is classed, a failed rewrite must not leave half of its changes in
    // the output.
    EXPECT_EQ(run.output(), c.expression);
  }
  // SUBSTRING without a "," between its first arguments is still a call.
  ExprRun substring("", "SUBSTRING(s 2, 3)");
  // Only the token type is checked here; the output text is left open.
  EXPECT_EQ(substring.first()->type, TOKEN_FUNCTION);
}

TEST(Substrings, OtherTargets) {
  // Rows give source, then target. SQL Server's SUBSTRING needs a length, so Oracle's two-argument
  // SUBSTR gets LEN(s), which reaches the end from any start. For Oracle, RIGHT counts back from
  // the end, and GREATEST keeps that within the string: with s = 'ab' and 3, GREATEST(-2, -3) is
  // -2 and gives 'ab', where -3 would give NULL. INSERTSTR(2, 'abc', 'x') is built from 'ab', 'x'
  // and SUBSTRING('abc', 3, 1), giving 'abxc'. The checked forms are PostgreSQL's alone, so
  // LEFT(s, n - 1) becomes a plain SUBSTR here.
  const TargetCase cases[] = {
      {SQL_SQLSERVER, SQL_ORACLE, "SUBSTRING(s FROM 2 FOR 3)", "SUBSTR(s , 2 , 3)"},
      {SQL_SQLSERVER, SQL_ORACLE, "SUBSTRING(s, 2, 3)", "SUBSTR(s, 2, 3)"},
      {SQL_DB2, SQL_ORACLE, "SUBSTRING(s, 2, 3, OCTETS)", "SUBSTR(s, 2, 3)"},
      {SQL_DB2, SQL_ORACLE, "SUBSTRING(s FROM 2 USING CODEUNITS32)", "SUBSTR(s , 2)"},
      {SQL_ORACLE, SQL_SQLSERVER, "SUBSTR(s, 2)", "SUBSTRING(s, 2, LEN(s))"},
      {SQL_ORACLE, SQL_SQLSERVER, "substr(s, 2)", "substring(s, 2, len(s))"},
      {SQL_ORACLE, SQL_SQLSERVER, "SUBSTR(s, 2, 3)", "SUBSTRING(s, 2, 3)"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SUBSTR(s, 2)", "SUBSTR(s, 2)"},
      {SQL_SQLSERVER, SQL_ORACLE, "LEFT(s, 3)", "SUBSTR(s, 1, 3)"},
      {SQL_SQLSERVER, SQL_ORACLE, "RIGHT(s, 3)", "SUBSTR(s, GREATEST(-LENGTH(s), -3))"},
      {SQL_SQLSERVER, SQL_ORACLE, "LEFT(s, n - 1)", "SUBSTR(s, 1, n - 1)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "SUBSTRING(s, 1, n - 1)", "SUBSTRING(s, 1, n - 1)"},
      {SQL_SQLSERVER, SQL_ORACLE, "right(a + b, n)", "substr(a + b, greatest(-length(a + b), -n))"},
      {SQL_SQLSERVER, SQL_MYSQL, "STUFF(s, 1, 2, 'x')", "INSERT(s, 1, 2, 'x')"},
      {SQL_SQLSERVER, SQL_ORACLE, "STUFF(s, 1, 2, 'x')", "STUFF(s, 1, 2, 'x')"},
      {SQL_SQLSERVER, SQL_GREENPLUM, "STUFF(s, 1, 2, 'x')", "OVERLAY(s PLACING 'x' FROM 1 FOR 2)"},
      {SQL_MYSQL, SQL_SQLSERVER, "INSERT(s, 1, 2, 'x')", "STUFF(s, 1, 2, 'x')"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "INSERTSTR(0, 'abc', 'x')", "'x' + SUBSTRING('abc', 1, LEN('abc'))"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "INSERTSTR(2, 'abc', 'x')",
       "SUBSTRING('abc', 1, 2) + 'x' + SUBSTRING('abc', 2+1, LEN('abc')-2)"},
      {SQL_SQLSERVER, SQL_ORACLE, "INSERTSTR(0, s, COALESCE(t, 'x'))", "COALESCE(t, 'x') || SUBSTR(s, 1)"},
      {SQL_SQLSERVER, SQL_ORACLE, "INSERTSTR(2, s, t)", "SUBSTR(s, 1, 2) || t || SUBSTR(s, 2+1)"},
      {SQL_SQLSERVER, SQL_ORACLE, "OVERLAY(s PLACING 'x' FROM 1 FOR 2 USING OCTETS)",
       "OVERLAY(s , 'x' , 1 , 2 , OCTETS)"},
      {SQL_SQLSERVER, SQL_ORACLE, "STR_REPLACE(s, 'a', NULL)", "REPLACE(s, 'a')"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "STR_REPLACE(s, 'a', NULL)", "REPLACE(s, 'a', ' ')"},
      {SQL_SQLSERVER, SQL_MYSQL, "STR_REPLACE(s, 'a', 'b')", "REPLACE(s, 'a', 'b')"},
      {SQL_SQLSERVER, SQL_MYSQL, "REPLACE(s, 'a')", "REPLACE(s, 'a', '')"},
      {SQL_MYSQL, SQL_MYSQL, "REPLACE(s, 'a')", "REPLACE(s, 'a')"},
      {SQL_SQLSERVER, SQL_ORACLE, "BIT_SUBSTR(s, 1)", "SUBSTR(s, 1)"},
      {SQL_SQLSERVER, SQL_ORACLE, "BYTE_SUBSTR(s, 1, 2)", "SUBSTRB(s, 1, 2)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "BYTE_SUBSTR(s, 1, 2)", "SUBSTRING(s, 1, 2)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

TEST(Substrings, InARoutine) {
  // Runs the three calls through the conversion of a whole routine, where the parameter is named
  // vs, not v_s as in the expression tests. PostgreSQL ignores the length in a parameter's type,
  // so the body first casts vs to VARCHAR(10) to cut longer values as T-SQL does. The start of 1
  // and the literal length and replacement leave OVERLAY without CASE or COALESCE.
  const testing_sqlparser::Case cases[] = {
      {"CREATE FUNCTION f (@s VARCHAR(10)) RETURNS VARCHAR(20) AS\n"
       "BEGIN\n"
       "  RETURN LEFT(@s, 1) + STUFF(@s, 1, 1, '') + RIGHT(@s, 1)\n"
       "END",
       "CREATE OR REPLACE  FUNCTION f (vs VARCHAR(10)) RETURNS VARCHAR(20) AS $$\n"
       "BEGIN\n"
       "  vs := CAST(vs AS VARCHAR(10));\n"
       "  RETURN LEFT(vs, 1) || OVERLAY(vs PLACING '' FROM 1 FOR 1) || RIGHT(vs, 1);\n"
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  testing_sqlparser::ExpectConverted(cases);
}

}  // namespace
