// Aggregate and ranking functions: read whole for PostgreSQL, with DISTINCT
// or ALL before the argument and the OVER clause after the call; the
// rewrites of the other targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;

constexpr const char* kDeclare = "DECLARE @a INT; DECLARE @s VARCHAR(5);";

// The calls stay as written; the operand after each call is translated only
// when the call was read up to its end.
TEST(AggregateFunctions, ReadWholeForPostgres) {
  const ExprCase cases[] = {
      {"", "COUNT(*)", "COUNT(*)"},
      {kDeclare, "COUNT(*) + @a", "COUNT(*) + v_a"},
      {kDeclare, "COUNT(DISTINCT @a) + @a", "COUNT(DISTINCT v_a) + v_a"},
      {kDeclare, "AVG(@a * 2) + @a", "TRUNC(AVG(v_a * 2))::INT + v_a"},
      {kDeclare, "SUM(x) OVER (PARTITION BY a ORDER BY b) + @a", "SUM(x) OVER (PARTITION BY a ORDER BY b NULLS FIRST) + v_a"},
      {kDeclare, "COUNT(*) OVER () + @a", "COUNT(*) OVER () + v_a"},
      {kDeclare, "RANK() OVER (ORDER BY a) + @a", "RANK() OVER (ORDER BY a NULLS FIRST) + v_a"},
      {kDeclare, "DENSE_RANK() OVER (PARTITION BY a ORDER BY b DESC) + @a",
       "DENSE_RANK() OVER (PARTITION BY a ORDER BY b DESC NULLS LAST) + v_a"},
      {kDeclare, "ROW_NUMBER() OVER (ORDER BY a, b) - @a", "ROW_NUMBER() OVER (ORDER BY a NULLS FIRST, b NULLS FIRST) - v_a"},
      // Partition items are expressions; a frame is read up to the window's ")".
      {kDeclare, "RANK() OVER (PARTITION BY YEAR(d), @a ORDER BY b) + @a",
       "RANK() OVER (PARTITION BY EXTRACT(YEAR FROM d)::INT, v_a ORDER BY b NULLS FIRST) + v_a"},
      {kDeclare, "SUM(x) OVER (ORDER BY b ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) + @a",
       "SUM(x) OVER (ORDER BY b NULLS FIRST ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) + v_a"},
      {kDeclare, "AVG(x) OVER (ORDER BY b ROWS 2 PRECEDING) + @a", "AVG(x) OVER (ORDER BY b NULLS FIRST ROWS 2 PRECEDING) + v_a"},
      {kDeclare, "MIN(@a) + MAX(@a)", "MIN(v_a) + MAX(v_a)"},
      // "+" after a string argument still joins inside the call.
      {kDeclare, "MAX(@s + 'x')", "MAX(v_s || 'x')"},
      // Several arguments stay for PostgreSQL.
      {"", "MAX(a, b)", "MAX(a, b)"},
  };
  ExpectTranslated(cases);
}

// COUNT, SUM and AVG read ALL as they read DISTINCT; MIN and MAX read
// DISTINCT, ALL and an OVER clause after the call.
TEST(AggregateFunctions, QuantifiersAndOverClause) {
  const ExprCase cases[] = {
      {kDeclare, "COUNT(ALL @a) + @a", "COUNT(ALL v_a) + v_a"},
      {kDeclare, "SUM(ALL @a) + @a", "SUM(ALL v_a) + v_a"},
      {kDeclare, "AVG(ALL @a) + @a", "TRUNC(AVG(ALL v_a))::INT + v_a"},
      {kDeclare, "SUM(DISTINCT @a) OVER (PARTITION BY a) + @a", "SUM(DISTINCT v_a) OVER (PARTITION BY a) + v_a"},
      {kDeclare, "MAX(DISTINCT @a) + @a", "MAX(DISTINCT v_a) + v_a"},
      {kDeclare, "MIN(DISTINCT @a) + @a", "MIN(DISTINCT v_a) + v_a"},
      {kDeclare, "MAX(ALL @a) + @a", "MAX(ALL v_a) + v_a"},
      {kDeclare, "MIN(ALL @a) + @a", "MIN(ALL v_a) + v_a"},
      {kDeclare, "MAX(@a) OVER (PARTITION BY a) + @a", "MAX(v_a) OVER (PARTITION BY a) + v_a"},
      {kDeclare, "MIN(@a) OVER (PARTITION BY a ORDER BY b) - @a", "MIN(v_a) OVER (PARTITION BY a ORDER BY b NULLS FIRST) - v_a"},
      {kDeclare, "MAX(DISTINCT @a) OVER (PARTITION BY a) * @a", "MAX(DISTINCT v_a) OVER (PARTITION BY a) * v_a"},
      {"", "max(distinct x) over (partition by a)", "max(distinct x) over (partition by a)"},
  };
  ExpectTranslated(cases);
  for (const char* text : {"MAX(DISTINCT x)", "MAX(x) OVER (PARTITION BY a)", "COUNT(ALL x)", "RANK() OVER (ORDER BY a)"}) {
    SCOPED_TRACE(text);
    ExprRun run("", text);
    EXPECT_TRUE(run.result());
    EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
    EXPECT_EQ(run.parser().GetNextToken(), nullptr);
  }
}

// A window clause after any call is part of the operand: a CASE branch, an
// operator or the item's alias comes after it.
TEST(AggregateFunctions, WindowInsideAnExpression) {
  const testing_sqlparser::Case cases[] = {
      {"CREATE PROCEDURE p @a INT AS\n"
       "SELECT c = CASE WHEN @a > 0 THEN PERCENT_RANK() OVER (ORDER BY x) ELSE NULL END, d = 1,\n"
       "  CASE WHEN @a > 0 THEN 1 ELSE LAG(x) OVER (PARTITION BY y ORDER BY x) END e,\n"
       "  NTILE(4) OVER (ORDER BY x) * @a AS f FROM t\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "OPEN cur FOR SELECT CASE WHEN va > 0 THEN PERCENT_RANK() OVER (ORDER BY x NULLS FIRST) ELSE NULL END AS c, 1 AS d,\n"
       "  CASE WHEN va > 0 THEN 1 ELSE LAG(x) OVER (PARTITION BY y ORDER BY x NULLS FIRST) END e,\n"
       "  NTILE(4) OVER (ORDER BY x NULLS FIRST) * va AS f FROM t;\nEND;\n$$ LANGUAGE plpgsql;\n"},
  };
  testing_sqlparser::ExpectConverted(cases);
}

// AVG of an integer is an integer in SQL Server, truncated toward zero; of a
// DECIMAL(p, s) a DECIMAL of scale max(s, 6), cut there; of a FLOAT, or of
// an argument whose type is not known, it stays.
TEST(AggregateFunctions, AvgOfAnIntegerKeepsItsType) {
  const char* declare = "DECLARE @i INT; DECLARE @t TINYINT; DECLARE @b BIGINT; DECLARE @d DECIMAL(10, 2); "
                        "DECLARE @f FLOAT; DECLARE @s VARCHAR(5);";
  const ExprCase cases[] = {
      {declare, "AVG(@i)", "TRUNC(AVG(v_i))::INT"},
      {declare, "AVG(@t)", "TRUNC(AVG(v_t))::INT"},
      {declare, "AVG(@b)", "TRUNC(AVG(v_b))::BIGINT"},
      {declare, "AVG(@i + @b)", "TRUNC(AVG(v_i + v_b))::BIGINT"},
      {declare, "AVG(DISTINCT @i)", "TRUNC(AVG(DISTINCT v_i))::INT"},
      {declare, "AVG(@i) OVER (PARTITION BY a ORDER BY b) + 1",
       "TRUNC(AVG(v_i) OVER (PARTITION BY a ORDER BY b NULLS FIRST))::INT + 1"},
      {declare, "AVG((@i - 1) * 2)", "TRUNC(AVG((v_i - 1) * 2))::INT"},
      {"", "AVG(3)", "TRUNC(AVG(3))::INT"},
      {declare, "AVG(@d)", "TRUNC(AVG(v_d), 6)"},
      {declare, "AVG(DISTINCT @d) OVER (PARTITION BY a)", "TRUNC(AVG(DISTINCT v_d) OVER (PARTITION BY a), 6)"},
      {declare, "AVG(@d * 0.00001)", "TRUNC(AVG(v_d * 0.00001), 7)"},
      {declare, "AVG(@f)", "AVG(v_f)"},
      {declare, "AVG(@i * 1.0)", "TRUNC(AVG(v_i * 1.0), 6)"},
      {declare, "AVG(x)", "AVG(x)"},
      {declare, "AVG(@i + x)", "AVG(v_i + x)"},
      {declare, "AVG(LEN(@s))", "AVG(LENGTH(RTRIM(v_s)))"},
      {declare, "AVG(@s)", "AVG(v_s)"},
  };
  ExpectTranslated(cases);
}

// STRING_AGG is read whole: its WITHIN GROUP order goes inside the call.
TEST(AggregateFunctions, StringAggWithinGroupForPostgres) {
  const char* declare = "DECLARE @s VARCHAR(20);";
  const ExprCase cases[] = {
      {declare, "STRING_AGG(@s, ',') WITHIN GROUP (ORDER BY id)", "STRING_AGG(v_s, ',' ORDER BY id NULLS FIRST)"},
      {declare, "STRING_AGG(@s, ', ') WITHIN GROUP (ORDER BY id DESC, name) + 'x'",
       "STRING_AGG(v_s, ', ' ORDER BY id DESC NULLS LAST, name NULLS FIRST) || 'x'"},
      {declare, "string_agg(@s, ';') within group (order by LEN(name))",
       "string_agg(v_s, ';' order by LENGTH(RTRIM(name)) nulls first)"},
      {"", "STRING_AGG(name, ',')", "STRING_AGG(CAST(name AS VARCHAR), ',')"},
  };
  ExpectTranslated(cases);
}

// PostgreSQL's string_agg takes text only: a value not known to be text is
// joined as CAST(x AS VARCHAR) gives it, a DATETIME in SQL Server's style
// and a BIT as 1 or 0.
TEST(AggregateFunctions, StringAggJoinsTheTextOfOtherTypes) {
  const char* declare =
      "DECLARE @i INT; DECLARE @d DATE; DECLARE @t DATETIME; DECLARE @b BIT; DECLARE @s NVARCHAR(9);";
  const ExprCase cases[] = {
      {declare, "STRING_AGG(@i, ',')", "STRING_AGG(CAST(v_i AS VARCHAR), ',')"},
      {declare, "STRING_AGG(@d, ',')", "STRING_AGG(CAST(v_d AS VARCHAR), ',')"},
      {declare, "STRING_AGG(@t, ',')",
       "STRING_AGG(REPLACE(TO_CHAR(v_t, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), ',')"},
      {declare, "STRING_AGG(@b, ',')", "STRING_AGG(CAST(CAST(v_b AS INT) AS VARCHAR), ',')"},
      {declare, "STRING_AGG(qty * 2, ',') WITHIN GROUP (ORDER BY qty)",
       "STRING_AGG(CAST(qty * 2 AS VARCHAR), ',' ORDER BY qty NULLS FIRST)"},
      // Text stays as written.
      {declare, "STRING_AGG(@s, ',')", "STRING_AGG(v_s, ',')"},
      {declare, "STRING_AGG('x', ',')", "STRING_AGG('x', ',')"},
      {declare, "STRING_AGG(name + ':' + @s, ',')", "STRING_AGG(name || ':' || v_s, ',')"},
      {declare, "STRING_AGG(CAST(@i AS VARCHAR(5)), ',')",
       "STRING_AGG(CAST(pellador_fit_text(v_i, 5, 'varchar') AS VARCHAR(5)), ',')"},
  };
  ExpectTranslated(cases);
}

// A column of a table the script creates: known once the statement has
// named its table, and in a select list from the tables of its FROM ahead.
TEST(AggregateFunctions, AvgOfAnIntegerColumn) {
  // A table too wide to be searched column by column, its INT and FLOAT
  // columns in turn, all named in one select list.
  std::string wide_table = "  CREATE TABLE #w (";
  std::string wide_select = "  SELECT ";
  std::vector<std::string> wide_expected;
  for (int i = 0; i < 40; ++i) {
    const std::string c = "c" + std::to_string(i), alias = " AS w" + std::to_string(i) + ",";
    wide_table += c + (i % 2 == 0 ? " INT, " : " FLOAT, ");
    wide_select += "AVG(" + c + ")" + alias + " ";
    wide_expected.push_back(i % 2 == 0 ? "TRUNC(AVG(" + c + "))::INT" + alias : "AVG(" + c + ")" + alias);
  }
  wide_table += "k INT)\n";
  wide_select += "AVG(x) AS wx, (SELECT AVG(n) FROM #r) AS wr FROM #w\n";
  wide_expected.push_back("AVG(x) AS wx, (SELECT AVG(n) FROM \"#r\") AS wr");
  std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE p AS\nBEGIN\n"
      "  CREATE TABLE #q (k INT, n INT, v DECIMAL(9, 2))\n"
      "  CREATE TABLE #r (k INT, n FLOAT)\n"
      "  SELECT k FROM #q GROUP BY k HAVING AVG(n) > 1 AND AVG(v) > 1\n"
      "  SELECT k, AVG(n) AS a1, (SELECT MAX(k) FROM #r) AS m FROM #q x GROUP BY k\n"
      "  SELECT AVG(v) AS a2, AVG(q.n) AS a3 FROM #q q\n"
      "  SELECT AVG(n) AS a4 FROM #q JOIN #r ON #q.k = #r.k\n"
      "  SELECT AVG(n) AS a5\n"
      "  SELECT k FROM #q\n"
      // Each query's columns in its own FROM: the sub-query's first.
      "  SELECT AVG(n) AS a6, (SELECT AVG(n) FROM #q) AS a7 FROM #r\n"
      "  ;WITH c AS (SELECT AVG(n) AS a8 FROM #q) SELECT a8 FROM c\n" +
      wide_table + wide_select + "END");
  const char* expected[] = {
      "HAVING TRUNC(AVG(n))::INT > 1 AND TRUNC(AVG(v), 6) > 1",
      "SELECT k, TRUNC(AVG(n))::INT AS a1, (SELECT MAX(k) FROM \"#r\") AS m",
      "SELECT TRUNC(AVG(v), 6) AS a2, TRUNC(AVG(q.n))::INT AS a3",
      // The tables disagree; no FROM before the next statement.
      "SELECT AVG(n) AS a4",
      "SELECT AVG(n) AS a5",
      "SELECT AVG(n) AS a6, (SELECT TRUNC(AVG(n))::INT FROM \"#q\") AS a7",
      "WITH c AS (SELECT TRUNC(AVG(n))::INT AS a8 FROM \"#q\") SELECT a8 FROM c",
  };
  for (const char* text : expected) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
  for (const std::string& text : wide_expected) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

TEST(AggregateFunctions, OtherTargets) {
  const TargetCase cases[] = {
      {SQL_SQLSERVER, "NUMBER(*)", "ROW_NUMBER() OVER(ORDER BY (SELECT 1))"},
      {SQL_SQLSERVER, "number(*)", "row_number() over(order by (select 1))"},
      {SQL_ORACLE, "NUMBER(*)", "ROWNUM"},
      {SQL_POSTGRESQL, "NUMBER(*)", "NUMBER(*)"},
      {SQL_ORACLE, "MAX(a, b)", "GREATEST(a, b)"},
      {SQL_ORACLE, "MIN(a, b, c)", "LEAST(a, b, c)"},
      {SQL_ORACLE, "MAX(a)", "MAX(a)"},
      {SQL_SQLSERVER, "MAX(a, b)", "MAX(a, b)"},
      {SQL_SQLSERVER, "FIRST(col)", "TOP 1 col"},
      {SQL_POSTGRESQL, "FIRST(col)", "FIRST(col)"},
      {SQL_SQLSERVER, "LIST(name)", "STUFF((SELECT ',' + name"},
      {SQL_SQLSERVER, "LIST(DISTINCT name, ';')", "STUFF((SELECT DISTINCT ';' + name"},
      {SQL_POSTGRESQL, "LIST(DISTINCT name, ';')", "LIST(DISTINCT name, ';')"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

// The forms inside a routine: a select list with windows and quantifiers,
// and a subquery assigned with SET.
TEST(AggregateFunctions, InARoutine) {
  std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE p @k INT AS\nBEGIN\n"
      "  DECLARE @n INT\n"
      "  SET @n = (SELECT MAX(DISTINCT v) + @k FROM t WHERE k = @k)\n"
      "  SELECT k, MAX(v) OVER (PARTITION BY k) AS m, COUNT(ALL v) c, RANK() OVER (ORDER BY v) r FROM t\n"
      "  SELECT r = DENSE_RANK() OVER\n    (PARTITION BY k ORDER BY v DESC), m = MIN(ALL v) OVER () FROM t\n"
      "END");
  EXPECT_NE(out.find("v_n := (SELECT trunc_for_int(MAX(DISTINCT v) + vk) FROM t WHERE k = vk);"), std::string::npos) << out;
  EXPECT_NE(out.find("OPEN cur FOR SELECT k, MAX(v) OVER (PARTITION BY k) AS m, COUNT(ALL v) c, "
                     "RANK() OVER (ORDER BY v NULLS FIRST) r FROM t"),
            std::string::npos)
      << out;
  // The alias written before "=" goes after the whole call with its window.
  EXPECT_NE(out.find("DENSE_RANK() OVER\n    (PARTITION BY k ORDER BY v DESC NULLS LAST) AS r, MIN(ALL v) OVER () AS m FROM t"),
            std::string::npos)
      << out;
}

}  // namespace
