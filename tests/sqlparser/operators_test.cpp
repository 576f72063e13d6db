// Operators after an operand: "+" between strings, "||", "%", "::" and the
// arithmetic operators, by target.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ExprCase;
using testing_sqlparser::TranslateExpression;

TEST(Operators, PlusToPostgres) {
  const ExprCase cases[] = {
      // A non-numeric literal makes "+" a concatenation.
      {"DECLARE @name VARCHAR(10);", "'Name: ' + @name", "'Name: ' || v_name"},
      {"DECLARE @name VARCHAR(10);", "@name + 'x'", "v_name || 'x'"},
      {"DECLARE @n INT;", "'Count: ' + @n", "'Count: ' || v_n"},
      // Numbers add.
      {"DECLARE @a INT; DECLARE @b INT;", "@a + @b", "v_a + v_b"},
      {"DECLARE @a INT;", "@a+1", "v_a+1"},
      {"DECLARE @a INT;", "@a + +1", "v_a + +1"},
      // Two character variables concatenate; one character variable and a
      // number add, the string converted to the number's type.
      {"DECLARE @s VARCHAR(5); DECLARE @t VARCHAR(5);", "@s + @t", "v_s || v_t"},
      {"DECLARE @s VARCHAR(5); DECLARE @n INT;", "@s + @n", "CAST(v_s AS INT) + v_n"},
      {"DECLARE @s VARCHAR(5); DECLARE @n BIGINT;", "@n + @s", "v_n + CAST(v_s AS BIGINT)"},
      {"DECLARE @s VARCHAR(5);", "@s + 2.5", "CAST(v_s AS NUMERIC) + 2.5"},
      {"DECLARE @s VARCHAR(5);", "@s - 1", "CAST(v_s AS INT) - 1"},
      {"DECLARE @s VARCHAR(5);", "@s * 2 + 1", "CAST(v_s AS INT) * 2 + 1"},
      {"DECLARE @s VARCHAR(5); DECLARE @f FLOAT;", "@f / @s", "v_f / CAST(v_s AS DOUBLE PRECISION)"},
      // A numeric literal does not decide.
      {"DECLARE @n INT;", "'1' + @n", "'1' + v_n"},
      {"", "'1' + '2'", "'1' || '2'"},
      // A parenthesised string variable is a string.
      {"DECLARE @s VARCHAR(5);", "(@s) + (@s)", "(v_s) || (v_s)"},
      // Chains are read right to left: each "+" decides on its own operands.
      {"DECLARE @s VARCHAR(5);", "'a' + @s + 'b'", "'a' || v_s || 'b'"},
      {"DECLARE @a INT; DECLARE @b INT;", "@a + @b * 2 - 1", "v_a + v_b * 2 - 1"},
      {"DECLARE @a INT; DECLARE @b INT;", "@a -@b", "v_a -v_b"},
      {"DECLARE @a INT; DECLARE @b INT;", "@a / @b", "v_a / v_b"},
      // The built-ins whose value is text join with a text variable.
      {"DECLARE @p VARCHAR(5);", "REVERSE(@p) + @p", "REVERSE(v_p) || v_p"},
      {"DECLARE @p VARCHAR(5);", "STR(1.5, 5, 1) + @p", "STR(1.5, 5, 1) || v_p"},
      {"DECLARE @p VARCHAR(5);", "DB_NAME() + @p", "CURRENT_DATABASE() || v_p"},
      {"DECLARE @p VARCHAR(5);", "SUSER_SNAME() + @p", "SUSER_SNAME() || v_p"},
      {"DECLARE @p VARCHAR(5); DECLARE @j VARCHAR(20);", "JSON_VALUE(@j, '$.a') + @p", "JSON_VALUE(v_j, '$.a') || v_p"},
      // A unary "+" after "+" goes; the value after it is the operand.
      {"DECLARE @s VARCHAR(5); DECLARE @n INT;", "@s + + CAST(@n AS VARCHAR(5))",
       "v_s || CAST(pellador_fit_text(v_n, 5, 'varchar') AS VARCHAR(5))"},
      // A minus before a parenthesis negates it.
      {"DECLARE @a INT;", "(-(@a))", "(-(v_a))"},
      {"DECLARE @a INT;", "- (@a + 1) * 2", "- (v_a + 1) * 2"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
}

// CHAR and NCHAR values, and casts to any character type, are strings as
// VARCHAR ones are: "+" between two of them joins. A CHAR(n) keeps its
// trailing blanks there, as PostgreSQL's character(n) does not.
TEST(Operators, PlusJoinsCharacterValuesInRoutines) {
  const testing_sqlparser::Case cases[] = {
      {"CREATE PROCEDURE p @c CHAR(3), @d NCHAR(2), @n INT AS\n"
       "BEGIN\n"
       "  DECLARE @v VARCHAR(10), @e NATIONAL CHARACTER(4)\n"
       "  SET @v = @c + @d\n"
       "  SET @v = @e + @c\n"
       "  SET @v = @c + CAST(@n AS CHAR(5))\n"
       "  SET @v = CAST(@n AS NCHAR(5)) + CAST(@n AS VARCHAR(5))\n"
       "  SET @n = CAST(@c AS INT) + @n\n"
       "  SET @n = @c + @n\n"
       "  SET @v = ISNULL(@c, '') + '|' + COALESCE(@v, @d, 'x')\n"
       "END",
       "CREATE OR REPLACE PROCEDURE p ( vc CHAR(3), vd CHAR(2), vn INT) AS $$\n"
       "  DECLARE v_v VARCHAR(10); v_e CHARACTER(4);\n"
       "BEGIN\n"
       "  vc := CAST(vc AS CHAR(3));\n"
       "  vd := CAST(vd AS CHAR(2));\n"
       "  v_v := RPAD(vc, 3) || RPAD(vd, 2);\n"
       "  v_v := CAST(RPAD(v_e, 4) || RPAD(vc, 3) AS VARCHAR(10));\n"
       "  v_v := RPAD(vc, 3) || RPAD(CAST(pellador_fit_text(vn, 5, 'char') AS CHAR(5)), 5);\n"
       "  v_v := RPAD(CAST(pellador_fit_text(vn, 5, 'nchar') AS CHAR(5)), 5) || "
       "CAST(pellador_fit_text(vn, 5, 'varchar') AS VARCHAR(5));\n"
       "  vn := CAST(blank_as(vc, '0') AS INT) + vn;\n"
       "  vn := CAST(vc AS INT) + vn;\n"
       "  v_v := CAST(RPAD(COALESCE(vc, ''), 3) || '|' || COALESCE(v_v, RPAD(vd, 2), 'x') AS VARCHAR(10));\n"
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  testing_sqlparser::ExpectConverted(cases);
}

TEST(Operators, PlusToMySqlWrapsTheOutermostChainOnly) {
  const ExprCase cases[] = {
      // The "+" itself becomes the comma.
      {"", "'a' + 'b'", "CONCAT('a' , 'b')"},
      {"", "'a' + 'b' + 'c'", "CONCAT('a' , 'b' , 'c')"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c, SQL_SQLSERVER, SQL_MYSQL), c.expected);
  }
}

TEST(Operators, ModuloIsTranslatedOnBothSides) {
  const ExprCase cases[] = {
      {"DECLARE @a INT; DECLARE @b INT;", "@a % @b", "v_a % v_b"},
      {"DECLARE @a INT;", "@a % 2 + 1", "v_a % 2 + 1"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
}

TEST(Operators, ConcatenationAndCasts) {
  const ExprCase cases[] = {
      {"DECLARE @s VARCHAR(5);", "@s || 'x'", "v_s || 'x'"},
      {"DECLARE @a INT;", "@a::INT", "v_a::INT"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
  ExprCase to_sqlserver = {"", "a::INT", "CAST(a AS INT)"};
  EXPECT_EQ(TranslateExpression(to_sqlserver, SQL_POSTGRESQL, SQL_SQLSERVER), to_sqlserver.expected);
}

// AT TIME ZONE belongs to the expression, its zone one operand: SQL
// Server's Windows zone names become the IANA names PostgreSQL knows. A zone
// not in the table stays as written (and is logged).
TEST(Operators, AtTimeZoneTakesIanaNames) {
  const char* declarations = "DECLARE @d DATETIME2; DECLARE @o DATETIMEOFFSET; DECLARE @z VARCHAR(40);";
  const ExprCase cases[] = {
      {declarations, "@o AT TIME ZONE 'Pacific Standard Time'", "v_o AT TIME ZONE 'America/Los_Angeles'"},
      {declarations, "@d at time zone 'UTC' at time zone N'w. europe standard time'",
       "v_d at time zone 'UTC' at time zone 'Europe/Berlin'"},
      {declarations, "DATEADD(hour, 1, d AT TIME ZONE 'Tokyo Standard Time')",
       "(d AT TIME ZONE 'Asia/Tokyo' + INTERVAL '1 hour')"},
      {declarations, "CAST(@o AT TIME ZONE 'AUS Eastern Standard Time' AS DATE)",
       "CAST(v_o AT TIME ZONE 'Australia/Sydney' AS DATE)"},
      {declarations, "@o AT TIME ZONE 'UTC-11'", "v_o AT TIME ZONE 'Etc/GMT+11'"},
      {declarations, "@o AT TIME ZONE @z", "v_o AT TIME ZONE v_z"},
      {declarations, "@o AT TIME ZONE 'Mars Standard Time'", "v_o AT TIME ZONE 'Mars Standard Time'"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
  const ExprCase kept = {declarations, "@o AT TIME ZONE 'Pacific Standard Time'",
                         "v_o AT TIME ZONE 'Pacific Standard Time'"};
  EXPECT_EQ(TranslateExpression(kept, SQL_SQLSERVER, SQL_SQLSERVER), kept.expected);
  // AT without TIME ZONE is the caller's.
  testing_sqlparser::ExprRun run("", "a AT TIME b");
  EXPECT_TRUE(run.result());
  Token* next = run.parser().GetNextToken();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(testing_sqlparser::TextOf(next), "AT");
}

TEST(Operators, ConcatToSqlServerWrapsNullableOperandsOnce) {
  ExprCase c = {"", "a || b || 'x'", "ISNULL(a, '') + ISNULL(b, '') + 'x'"};
  EXPECT_EQ(TranslateExpression(c, SQL_POSTGRESQL, SQL_SQLSERVER), c.expected);
}

TEST(Operators, SingleColonIsLeftForTheCaller) {
  testing_sqlparser::ExprRun run("", "a : b");
  EXPECT_TRUE(run.result());
  Token* next = run.parser().GetNextToken();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(testing_sqlparser::TextOf(next), ":");
}

TEST(Operators, BitwiseToPostgres) {
  const ExprCase cases[] = {
      {"DECLARE @a INT;", "category & @a", "category & v_a"},
      {"DECLARE @a INT;", "@a | 4", "v_a | 4"},
      // PostgreSQL's "^" is a power; its exclusive or is "#".
      {"DECLARE @a INT;", "@a ^ 4", "v_a # 4"},
      {"DECLARE @a INT;", "@a^4", "v_a#4"},
      // An "&" glued to the next word is split off it.
      {"DECLARE @a INT;", "@a&1", "v_a&1"},
      {"DECLARE @a INT;", "@a &@a", "v_a &v_a"},
      {"DECLARE @a INT; DECLARE @b INT;", "@a & @b | 2 ^ @b", "v_a & v_b | 2 # v_b"},
      {"DECLARE @a INT;", "(@a & 1) * 2", "(v_a & 1) * 2"},
      // T-SQL reads &, |, ^, + and - at one level from left to right, where
      // PostgreSQL's + and - come first: a "+" or "-" after a bitwise
      // operator takes the chain before it in parentheses.
      {"DECLARE @a INT; DECLARE @b INT;", "@a & @b + 1", "(v_a & v_b) + 1"},
      {"DECLARE @a INT; DECLARE @b INT;", "@a | @b - 1", "(v_a | v_b) - 1"},
      {"DECLARE @a INT;", "@a ^ 3+1", "(v_a # 3)+1"},
      {"DECLARE @a INT;", "@a & 3 -1", "(v_a & 3) -1"},
      {"DECLARE @a INT;", "@a & 3 - -1", "(v_a & 3) - -1"},
      {"DECLARE @a INT;", "@a & 1 + 2 & 3 - 4", "((v_a & 1) + 2 & 3) - 4"},
      {"DECLARE @a INT;", "@a & 1 + 2 + 3", "(v_a & 1) + 2 + 3"},
      {"DECLARE @a INT;", "@a * 2 & 3 + 1", "(v_a * 2 & 3) + 1"},
      {"DECLARE @a INT;", "@a & 2 * 3 + 1", "(v_a & 2 * 3) + 1"},
      {"DECLARE @a INT;", "~@a & 1 + 2", "((~v_a) & 1) + 2"},
      {"DECLARE @a INT;", "1 + (@a & 1 - 2)", "1 + ((v_a & 1) - 2)"},
      {"DECLARE @a INT;", "ABS(@a | 1 + 2) & 1", "ABS((v_a | 1) + 2) & 1"},
      // "+" or "-" before the bitwise operator binds first in both.
      {"DECLARE @a INT;", "@a + 2 & 3", "v_a + 2 & 3"},
      {"DECLARE @a INT;", "@a - 2 | 3 * 2", "v_a - 2 | 3 * 2"},
      {"DECLARE @a INT;", "(@a & 2) + 1", "(v_a & 2) + 1"},
      // "|" alone is an or; two make a concatenation.
      {"DECLARE @s VARCHAR(5);", "@s || 'x'", "v_s || 'x'"},
      // The bitwise not binds tighter than arithmetic, which PostgreSQL's
      // prefix "~" does not: there it takes parentheses.
      {"DECLARE @a INT;", "~@a", "~v_a"},
      {"DECLARE @a INT;", "~@a & 1", "(~v_a) & 1"},
      {"DECLARE @a INT;", "~@a + 1", "(~v_a) + 1"},
      {"DECLARE @a INT;", "~@a+1", "(~v_a)+1"},
      {"DECLARE @a INT;", "~ (@a | 2)", "~ (v_a | 2)"},
      {"DECLARE @a INT;", "1 - ~@a", "1 - ~v_a"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
}

// The parentheses of a bitwise chain go with the operand when a statement
// or a call copies or wraps it.
TEST(Operators, BitwiseBeforePlusInRoutines) {
  const testing_sqlparser::Case cases[] = {
      {"CREATE PROCEDURE p @a INT, @s VARCHAR(9) OUTPUT AS\n"
       "BEGIN\n"
       "  DECLARE @v INT = @a & 1 + 1\n"
       "  SET @v -= @a | 1 + 2\n"
       "  SET @s = REPLICATE('x', @a & 1 + 1)\n"
       "  SET @v = CAST(@a & 1 + 1 AS INT)\n"
       "  SET @v = ISNULL(@a ^ 1 - 1, 0)\n"
       "END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT vs VARCHAR(9) DEFAULT NULL) AS $$\n"
       "  DECLARE v_v INT = (va & 1) + 1;\n"
       "BEGIN\n"
       "  vs := CAST(vs AS VARCHAR(9));\n"
       "  v_v := v_v - ((va | 1) + 2);\n"
       "  vs := CAST(REPEAT('x', CASE WHEN (va & 1) + 1 >= 0 THEN (va & 1) + 1 END) AS VARCHAR(9));\n"
       "  v_v := CAST(trunc_for_int((va & 1) + 1) AS INT);\n"
       "  v_v := COALESCE((va # 1) - 1, 0);\n"
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  testing_sqlparser::ExpectConverted(cases);
}

TEST(Operators, BitwiseForOtherTargets) {
  const ExprCase cases[] = {
      {"", "a ^ 4", "a ^ 4"},
      {"", "~a + 1", "~a + 1"},
      {"", "a & b + 1", "a & b + 1"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c, SQL_SQLSERVER, SQL_SQLSERVER), c.expected);
  }
}

TEST(Operators, TildeWithoutOperandIsNoExpression) {
  testing_sqlparser::ExprRun run("", "~ ;");
  EXPECT_FALSE(run.result());
  Token* next = run.parser().GetNextToken();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(testing_sqlparser::TextOf(next), ";");
}

TEST(Operators, OperatorAtTheEndOfTheText) {
  const ExprCase cases[] = {
      {"DECLARE @a INT;", "@a +", "v_a +"},
      {"DECLARE @a INT;", "@a *", "v_a *"},
      {"DECLARE @a INT;", "@a ||", "v_a ||"},
      {"DECLARE @a INT;", "@a &", "v_a &"},
      {"DECLARE @a INT;", "@a ^", "v_a ^"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
}

}  // namespace
