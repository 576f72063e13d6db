// T-SQL's digits in arithmetic: a quotient of DECIMAL or MONEY values
// becomes decimal_quotient at the scale T-SQL gives it, a product of two
// MONEY values is rounded to four decimals, AVG of MONEY cut at four.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;

// The scale is max(6, s1 + p2 + 1): an INT divisor has ten digits, a
// literal its own, SUM of a DECIMAL 38; past 38 digits the scale is cut
// (DECIMAL(38, 10) / DECIMAL(38, 10) to 6) and the quotient rounded.
// Only the expression's own operators are rewritten, each once: those in
// parentheses and calls are expressions of their own.
TEST(ArithmeticScale, QuotientsTakeSqlServersScale) {
  const char* declare =
      "DECLARE @done INT; DECLARE @total INT; DECLARE @a DECIMAL(10, 2); DECLARE @b DECIMAL(10, 2); "
      "DECLARE @w DECIMAL(38, 10); DECLARE @s SMALLINT; DECLARE @big BIGINT; DECLARE @n NUMERIC;";
  const ExprCase cases[] = {
      {declare, "@done * 100.0 / @total", "decimal_quotient(v_done * 100.0, v_total, 12)"},
      {declare, "@a / @b", "decimal_quotient(v_a, v_b, 13)"},
      {declare, "1.0 / 3", "decimal_quotient(1.0, 3, 6)"},
      {declare, "@a / @s", "decimal_quotient(v_a, v_s, 8)"},
      {declare, "@a / @big", "decimal_quotient(v_a, v_big, 22)"},
      {declare, "@n / 7", "decimal_quotient(v_n, 7, 6)"},
      {declare, "@a / @b / 2", "decimal_quotient(decimal_quotient(v_a, v_b, 13), 2, 15)"},
      {declare, "@done + @a / @b * 2", "v_done + decimal_quotient(v_a, v_b, 13) * 2"},
      {declare, "-@a / 4", "decimal_quotient(-v_a, 4, 6)"},
      {declare, "(@a / @b) * 2", "(decimal_quotient(v_a, v_b, 13)) * 2"},
      {declare, "ABS(@a) / SUM(@b)", "decimal_quotient(ABS(v_a), SUM(v_b), 28, TRUE)"},
      {declare, "CAST(@done AS DECIMAL(5, 1)) / 3", "decimal_quotient(CAST(v_done AS DECIMAL(5, 1)), 3, 6)"},
      {declare, "@w / @w", "decimal_quotient(v_w, v_w, 6, TRUE)"},
      // Integers divide as integers, a FLOAT as a FLOAT; a type not known
      // keeps PostgreSQL's quotient.
      {declare, "@done / @total", "v_done / v_total"},
      {"DECLARE @f FLOAT;", "@f / 3.0", "v_f / 3.0"},
      {declare, "x / 3.0", "x / 3.0"},
      {declare, "@a / x", "v_a / x"},
      {declare, "@a / (SELECT 2)", "v_a / (SELECT 2)"},
      {declare, "CASE WHEN @a > 0 THEN 1 END / 2.0", "CASE WHEN v_a > 0 THEN 1 END / 2.0"},
      {declare, "@a % @b", "v_a % v_b"},
  };
  ExpectTranslated(cases);
}

// MONEY outranks the integers: divided by one, or by a MONEY, it stays
// MONEY, cut at four decimals; a product of two MONEY values is rounded to
// four. A DECIMAL outranks MONEY, which takes part as DECIMAL(19, 4).
TEST(ArithmeticScale, MoneyKeepsFourDecimals) {
  const char* declare = "DECLARE @m MONEY; DECLARE @sm SMALLMONEY; DECLARE @i INT; DECLARE @d DECIMAL(5, 2);";
  const ExprCase cases[] = {
      {declare, "@m / 3", "decimal_quotient(v_m, 3, 4)"},
      {declare, "@m / @sm", "decimal_quotient(v_m, v_sm, 4)"},
      {declare, "$10 / @i", "decimal_quotient(10, v_i, 4)"},
      {declare, "@m * @sm", "ROUND(v_m * v_sm, 4)"},
      {declare, "@m * @m * @m", "ROUND(ROUND(v_m * v_m, 4) * v_m, 4)"},
      {declare, "@m / 1.5", "decimal_quotient(v_m, 1.5, 7)"},
      {declare, "@m / @d", "decimal_quotient(v_m, v_d, 10)"},
      {declare, "@m * @i + @m", "v_m * v_i + v_m"},
      {declare, "@m * @d", "v_m * v_d"},
  };
  ExpectTranslated(cases);
}

// A MONEY column of the table the script creates, in a select list from
// the FROM ahead: its quotient and AVG are cut at four decimals.
TEST(ArithmeticScale, MoneyColumns) {
  const std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE p AS\nBEGIN\n"
      "  CREATE TABLE #s (id INT, amount MONEY)\n"
      "  SELECT AVG(amount) AS average, SUM(amount) / COUNT(*) AS mean, AVG(id) AS middle FROM #s\n"
      "END");
  EXPECT_NE(out.find("SELECT TRUNC(AVG(amount), 4) AS average, decimal_quotient(SUM(amount), COUNT(*), 4) AS mean, "
                     "TRUNC(AVG(id))::INT AS middle"),
            std::string::npos)
      << out;
}

// A column's digits come from the table the script creates: the statement's
// tables, or in a select list the FROM ahead; a table outside the script
// tells none.
TEST(ArithmeticScale, DecimalColumns) {
  const std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE p AS\nBEGIN\n"
      "  CREATE TABLE #s (id INT, part NUMERIC(9, 2), whole NUMERIC(9, 2), qty SMALLINT)\n"
      "  SELECT part / whole AS share, part / qty AS per_item FROM #s\n"
      "  UPDATE #s SET part = part / qty WHERE whole / 4 > 1\n"
      "  SELECT part / 2 AS half FROM other_table\n"
      "END");
  const char* expected[] = {
      "SELECT decimal_quotient(part, whole, 12) AS share, decimal_quotient(part, qty, 8) AS per_item",
      "SET part = decimal_quotient(part, qty, 8) WHERE decimal_quotient(whole, 4, 6) > 1",
      "SELECT part / 2 AS half",
  };
  for (const char* text : expected) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

}  // namespace
