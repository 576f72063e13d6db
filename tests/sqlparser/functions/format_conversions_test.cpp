// TO_CHAR, TO_DATE, TO_NUMBER, TO_TIMESTAMP and the small TO_ conversions:
// unchanged for PostgreSQL, with the value kind kept for the operators;
// the format-mask rewrites of the other targets.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TranslateExpression;

TEST(FormatConversions, PassThroughToPostgres) {
  const ExprCase cases[] = {
      {"", "TO_CHAR(d, 'YYYY-MM-DD')", "TO_CHAR(d, 'YYYY-MM-DD')"},
      {"", "TO_DATE(s, 'DD.MM.YYYY')", "TO_DATE(s, 'DD.MM.YYYY')"},
      {"", "TO_NUMBER(s)", "TO_NUMBER(s)"},
      {"", "TO_NUMBER(s, '999.99')", "TO_NUMBER(s, '999.99')"},
      {"", "TO_TIMESTAMP(s, 'YYYY')", "TO_TIMESTAMP(s, 'YYYY')"},
      {"", "TO_TIMESTAMP_TZ(s)", "TO_TIMESTAMP_TZ(s)"},
      {"", "TO_CLOB(s, 1)", "TO_CLOB(s, 1)"},
      {"", "TO_NCHAR(s)", "TO_NCHAR(s)"},
      {"", "TO_UNICHAR(s)", "TO_UNICHAR(s)"},
      // The arguments are translated as expressions.
      {"DECLARE @d DATETIME; DECLARE @f VARCHAR(10);", "to_char(@d, @f)", "to_char(v_d, v_f)"},
      {"DECLARE @s VARCHAR(10);", "TO_DATE(@s + '01', 'YYYYMMDD')", "TO_DATE(v_s || '01', 'YYYYMMDD')"},
      {"DECLARE @n INT;", "TO_NUMBER(TO_CHAR(@n + 1))", "TO_NUMBER(TO_CHAR(v_n + 1))"},
  };
  ExpectTranslated(cases);
}

// TO_CHAR gives a string and TO_DATE a date: "+" after TO_CHAR joins.
TEST(FormatConversions, ValueKindOfTheCall) {
  const struct {
    const char* expression;
    uint8_t data_class;
  } cases[] = {
      {"TO_CHAR(d, 'YYYY')", DATA_STRING},
      {"TO_CHAR(n)", DATA_STRING},
      {"TO_DATE(s, 'DD.MM.YYYY')", DATA_DATETIME},
      {"TO_NUMBER(s)", DATA_UNKNOWN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    ExprRun run("", c.expression);
    ASSERT_TRUE(run.result());
    EXPECT_EQ(run.first()->type, TOKEN_FUNCTION);
    EXPECT_EQ(run.first()->data_class, c.data_class);
  }
  EXPECT_EQ(TranslateExpression({"", "TO_CHAR(d, 'YYYY') + '-01'", ""}), "TO_CHAR(d, 'YYYY') || '-01'");
}

TEST(FormatConversions, ToCharOfALiteralIsNeverNull) {
  ExprRun literal("", "TO_CHAR('abc')");
  EXPECT_EQ(literal.first()->may_be_null, 0);
  ExprRun column("", "TO_CHAR(col)");
  EXPECT_EQ(column.first()->may_be_null, 1);
}

TEST(FormatConversions, ToSqlServer) {
  const ExprCase cases[] = {
      {"", "TO_CHAR(d, 'yyyy-mm-dd')", "CONVERT(VARCHAR(10), d, 120)"},
      {"", "TO_CHAR(d, 'YYYYMMDD')", "CONVERT(VARCHAR(8), d, 112)"},
      {"", "TO_CHAR(d, 'YYYY/MM/DD')", "CONVERT(VARCHAR(10), d, 111)"},
      {"", "to_char(d, 'HH24:MI:SS')", "convert(varchar(8), d, 108)"},
      {"", "TO_CHAR(d, 'DD.MM.YYYY')", "TO_CHAR(d, 'DD.MM.YYYY')"},
      {"", "TO_CHAR(n)", "CONVERT(VARCHAR, n)"},
      {"", "TO_DATE(s, 'DD-MON-YYYY')", "CONVERT(DATETIME, s)"},
      {"", "TO_DATE(s, 'MM/DD/YYYY')", "CONVERT(DATETIME, s, 'MM/DD/YYYY')"},
      {"", "to_date(s)", "convert(DATETIME, s)"},
      {"", "TO_NCHAR(s)", "CONVERT(NCHAR, s)"},
      {"", "TO_NCHAR(s, f)", "TO_NCHAR(s, f)"},
      {"", "TO_UNICHAR(s)", "CONVERT(NVARCHAR, s)"},
  };
  ExpectTranslated(cases, {.target = SQL_SQLSERVER});
}

TEST(FormatConversions, MasksToMySql) {
  const ExprCase cases[] = {
      {"", "TO_CHAR(d, 'DD Mon YYYY')", "DATE_FORMAT(d, '%d %b %Y')"},
      {"", "TO_CHAR(d, 'YYYY-MM-DD HH24:MI:SS')", "DATE_FORMAT(d, '%Y-%m-%d %H:%i:%s')"},
      {"", "TO_CHAR(n, 'FM$9,999,999')", "CONCAT('$', FORMAT(n, 0))"},
      {"", "TO_CHAR(n, '9,999,999')", "FORMAT(n, 0)"},
      // No element: the name stays.
      {"", "TO_CHAR(n, '999')", "TO_CHAR(n, '999')"},
      {"", "TO_DATE(s)", "CAST(s AS DATETIME)"},
      // MON is no element of TO_DATE.
      {"", "TO_DATE(s, 'DD-MON-RR')", "STR_TO_DATE(s, '%d-MON-%y')"},
  };
  ExpectTranslated(cases, {.source = SQL_ORACLE, .target = SQL_MYSQL});
}

TEST(FormatConversions, OtherTargets) {
  ExpectTranslated({{"", "TO_DATE(s, 'YYYY-MM-DD')", "STR_TO_DATE(s, 'YYYY-MM-DD')"}},
                   {.source = SQL_ORACLE, .target = SQL_MYSQL_SIBLING});
  ExpectTranslated({{"", "TO_CHAR(n)", "CAST(n AS VARCHAR(30))"}},
                   {.source = SQL_ORACLE, .target = SQL_POSTGRESQL_SIBLING});
  const ExprCase informix[] = {
      {"", "TO_CHAR(d, '%Y-%m-%d')", "TO_CHAR(d, 'YYYY-MM-DD')"},
      {"", "TO_CHAR(d, '%y %B')", "TO_CHAR(d, 'RR %B')"},
  };
  ExpectTranslated(informix, {.source = SQL_INFORMIX, .target = SQL_ORACLE});
  const ExprCase oracle[] = {
      {"", "TO_CLOB(x, y)", "TO_CLOB(x)"},
      {"", "to_unichar(x)", "to_unichar(x)"},
  };
  ExpectTranslated(oracle, {.source = SQL_DB2, .target = SQL_ORACLE});
}

// Cut-off calls: the handler gives up and the call is not marked; TO_UNICHAR
// needs its ")".
TEST(FormatConversions, CallsCutOffByTheEndOfTheText) {
  const char* cut[] = {"TO_CHAR(", "TO_CHAR(d,", "TO_DATE(s, 'YYYY',", "TO_NUMBER(s,", "TO_TIMESTAMP(",
                       "TO_CLOB(s,", "TO_UNICHAR(s"};
  for (const char* text : cut) {
    SCOPED_TRACE(text);
    ExprRun run("", text);
    EXPECT_NE(run.first()->type, TOKEN_FUNCTION);
  }
  // A missing ")" is tolerated elsewhere.
  ExprRun open_call("", "TO_CHAR(d, 'YYYY'");
  EXPECT_EQ(open_call.first()->type, TOKEN_FUNCTION);
}

}  // namespace
