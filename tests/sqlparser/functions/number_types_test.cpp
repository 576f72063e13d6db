// T-SQL's digits in arithmetic: a MONEY quotient becomes decimal_quotient
// at four decimals, a product of two MONEY values is rounded to four
// decimals, AVG of MONEY cut at four.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;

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

}  // namespace
