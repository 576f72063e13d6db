// Numeric type names used as conversion functions: INT and SMALLINT become
// CAST for PostgreSQL, the others keep their form; the rewrites of the other
// targets.
#include <gtest/gtest.h>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;

// Each row runs one call through the expression translator and compares the text that comes out.
// ExprCase rows give declarations, input and expected text, while TargetCase rows name the target,
// or the source and then the target, before input and output. The last test drives ExprRun
// directly, so it can also look at the token types and at where the parser stopped.
TEST(NumericTypeFunctions, ToPostgres) {
  // The argument is translated before CAST closes around it: @v becomes v_v, and the "+" in
  // SMALLINT(@s + '1') becomes "||" because @s is a string. The new keywords follow the letter
  // case of the call, so int(@v) gives cast(... as int).
  const ExprCase cases[] = {
      {"DECLARE @v INT;", "INT(@v)", "CAST(v_v AS INT)"},
      {"DECLARE @v INT;", "int(@v)", "cast(v_v as int)"},
      {"", "INTEGER(x)", "CAST(x AS INT)"},
      {"", "SMALLINT(a + b)", "CAST(a + b AS SMALLINT)"},
      {"DECLARE @v INT;", "INT(@v) + @v", "CAST(v_v AS INT) + v_v"},
      {"DECLARE @s VARCHAR(5);", "SMALLINT(@s + '1')", "CAST(v_s || '1' AS SMALLINT)"},
      {"", "BIGINT(x)", "BIGINT(x)"},
      {"", "FLOAT(x)", "FLOAT(x)"},
      {"", "REAL(x)", "REAL(x)"},
      {"", "DOUBLE(x)", "DOUBLE(x)"},
      {"", "HEXTOINT(x)", "HEXTOINT(x)"},
      {"", "INTTOHEX(x)", "INTTOHEX(x)"},
      {"", "DIGITS(x)", "DIGITS(x)"},
      // Not handled for SQL Server code: the call passes through.
      {"DECLARE @v INT;", "DECIMAL(@v, 10, 2)", "DECIMAL(v_v, 10, 2)"},
  };
  ExpectTranslated(cases);
}

TEST(NumericTypeFunctions, OtherTargets) {
  // The hex rewrites depend on the width of the integer: for MySQL, INTTOHEX pads to 8 digits (4
  // bytes at two digits each) and BIGINTTOHEX to 16.
  const TargetCase cases[] = {
      {SQL_SQLSERVER, "HEXTOINT('FF')", "CONVERT(INT, CONVERT(VARBINARY(8), 'FF', 1))"},
      {SQL_SQLSERVER, "HEXTOBIGINT(x)", "CONVERT(BIGINT, CONVERT(VARBINARY(8), x, 1))"},
      {SQL_SQLSERVER, "INTTOHEX(x)", "CONVERT(VARBINARY(8), x)"},
      {SQL_SQLSERVER, "BIGINTTOHEX(x)", "CONVERT(VARBINARY(8), CAST(x AS BIGINT))"},
      {SQL_SQLSERVER, "INT(x)", "CAST(x AS INT)"},
      {SQL_ORACLE, "INT(x)", "TRUNC(TO_NUMBER(x))"},
      {SQL_ORACLE, "SMALLINT(x)", "TRUNC(TO_NUMBER(x))"},
      {SQL_ORACLE, "BIGINT(x)", "TRUNC(TO_NUMBER(x))"},
      {SQL_ORACLE, "FLOAT(x)", "TO_NUMBER(x)"},
      {SQL_ORACLE, "DECFLOAT(x, 16)", "TO_NUMBER(x)"},
      {SQL_ORACLE, "DECFLOAT_FORMAT(x, 'fmt')", "TO_NUMBER(x, 'fmt')"},
      {SQL_ORACLE, "DIGITS(a + b)", "TRANSLATE(a + b, '0-+.,', '0')"},
      {SQL_ORACLE, "HEXTOINT(x)", "TO_NUMBER(x, 'XXXXXXXXXXXXXXXXXXX')"},
      {SQL_ORACLE, "INTTOHEX(x)", "TO_CHAR(TO_CHAR(x), 'XXXXXXXX')"},
      {SQL_ORACLE, "BIGINTTOHEX(x)", "TO_CHAR(ABS(x), 'XXXXXXXXXXXXXXXXXXX')"},
      {SQL_MYSQL, "HEXTOINT(x)", "CAST(CONV(x,16,10) AS UNSIGNED)"},
      {SQL_MYSQL, "INTTOHEX(x)", "LPAD(HEX(x), 8, '0')"},
      {SQL_MYSQL, "BIGINTTOHEX(x)", "LPAD(HEX(x), 16, '0')"},
      {SQL_DB2, "INT(x)", "INT(x)"},
      {SQL_DB2, SQL_ORACLE, "DECIMAL(x, 10, 2)", "TO_NUMBER(x, 10, 2)"},
      {SQL_DB2, SQL_POSTGRESQL, "DECIMAL(x, 10, 2)", "DECIMAL(x, 10, 2)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

// The call ends at its ")": what follows is the surrounding expression's.
TEST(NumericTypeFunctions, CallIsReadWhole) {
  ExprRun run("", "SMALLINT(a) + 1");
  EXPECT_TRUE(run.result());
  EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
  // No token is left because the expression translator went on past the call's ")" and took "+ 1"
  // as well.
  EXPECT_EQ(run.parser().GetNextToken(), nullptr);
  EXPECT_EQ(run.output(), "CAST(a AS SMALLINT) + 1");
}

}  // namespace
