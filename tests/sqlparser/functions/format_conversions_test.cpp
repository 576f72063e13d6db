// TO_CHAR, TO_DATE, TO_NUMBER, TO_TIMESTAMP and the small TO_ conversions:
// unchanged for PostgreSQL, with the value kind kept for the operators;
// the format-mask rewrites of the other targets. SQL Server's FORMAT and the
// support file's format_value.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/pg_load.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::TargetCase;
using testing_sqlparser::TranslateExpression;

// Translated with the default dialects, SQL Server to PostgreSQL, and compared blank for blank.
// The first string of a case declares variables: a declared @n comes out as v_n, which shows that
// the arguments passed through the translator, while undeclared names such as d and s stay as they
// are. The declared type also settles "+": with the VARCHAR @s it becomes "||", with the INT @n it
// stays an addition.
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
// SQL Server's FORMAT calls the support file's format_value: PostgreSQL's
// own format() takes a pattern of %s placeholders first.
TEST(FormatConversions, FormatBecomesFormatValue) {
  // The new name follows the case of the old one, so format gives format_value. The last two cases
  // put the call on the right and on the left of "+"; in both it counts as a string and the
  // operator becomes "||", although the formatted value is an INT.
  const ExprCase cases[] = {
      {"DECLARE @d DATETIME;", "FORMAT(@d, 'yyyy-MM-dd')", "FORMAT_VALUE(v_d, 'yyyy-MM-dd')"},
      {"DECLARE @n INT;", "format(@n, 'N2', 'en-US')", "format_value(v_n, 'N2', 'en-US')"},
      {"", "FORMAT(GETDATE(), 'HH:mm:ss')", "FORMAT_VALUE(NOW(), 'HH:mm:ss')"},
      {"DECLARE @n INT;", "'#' + FORMAT(@n, '00000')", "'#' || FORMAT_VALUE(v_n, '00000')"},
      {"DECLARE @n INT;", "FORMAT(@n, 'C') + ' due'", "FORMAT_VALUE(v_n, 'C') || ' due'"},
  };
  ExpectTranslated(cases);
  // The rename depends on both dialects. SQL Server to itself keeps FORMAT, and so does a MySQL
  // source, where the second argument is a number of decimals and not a .NET pattern.
  const TargetCase others[] = {
      {SQL_SQLSERVER, SQL_SQLSERVER, "FORMAT(d, 'yyyy')", "FORMAT(d, 'yyyy')"},
      {SQL_MYSQL, SQL_POSTGRESQL, "FORMAT(n, 2)", "FORMAT(n, 2)"},
  };
  ExpectTranslated(others);
}

// The handler leaves the kind of the result on the token of the function's name, and the operator
// translation relies on it. TO_NUMBER leaves it unknown.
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
  // The kind seen at work: TO_CHAR is a string, so the "+" after it turns into "||". The expected
  // field stays empty because the comparison is made here on the returned text.
  EXPECT_EQ(TranslateExpression({"", "TO_CHAR(d, 'YYYY') + '-01'", ""}), "TO_CHAR(d, 'YYYY') || '-01'");
}

// Whether the result may be null comes from the argument: a literal cannot be null, a column can.
TEST(FormatConversions, ToCharOfALiteralIsNeverNull) {
  ExprRun literal("", "TO_CHAR('abc')");
  EXPECT_EQ(literal.first()->may_be_null, 0);
  ExprRun column("", "TO_CHAR(col)");
  EXPECT_EQ(column.first()->may_be_null, 1);
}

// A known date mask selects a CONVERT style, and the VARCHAR length cuts that style's text to what
// the mask asks for: style 120 writes date and time, and VARCHAR(10) keeps the ten characters of
// yyyy-mm-dd. The lower-case mask is recognized like the upper-case ones. A mask with no style in
// the translator, such as 'DD.MM.YYYY', leaves the call as it was, as does a second argument of
// TO_NCHAR.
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
  // Only the target is set; the source keeps its default, SQL Server.
  ExpectTranslated(cases, {.target = SQL_SQLSERVER});
}

// Date masks are rewritten element by element, with the characters between them kept: HH24:MI:SS
// gives %H:%i:%s. A number mask with grouping commas and no decimals becomes FORMAT with 0
// decimals, and its "$" is put in front by CONCAT.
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
  // A braced list of one case binds to the array parameter of the ExprCase overload. For this
  // target the name changes but the mask stays as written.
  ExpectTranslated({{"", "TO_DATE(s, 'YYYY-MM-DD')", "STR_TO_DATE(s, 'YYYY-MM-DD')"}},
                   {.source = SQL_ORACLE, .target = SQL_MYSQL_SIBLING});
  ExpectTranslated({{"", "TO_CHAR(n)", "CAST(n AS VARCHAR(30))"}},
                   {.source = SQL_ORACLE, .target = SQL_POSTGRESQL_SIBLING});
  // Informix masks use % elements: %Y, %m and %d become YYYY, MM and DD, and the two-digit %y
  // becomes RR. An element without a translation, here %B, stays in the mask as it is.
  const ExprCase informix[] = {
      {"", "TO_CHAR(d, '%Y-%m-%d')", "TO_CHAR(d, 'YYYY-MM-DD')"},
      {"", "TO_CHAR(d, '%y %B')", "TO_CHAR(d, 'RR %B')"},
  };
  ExpectTranslated(informix, {.source = SQL_INFORMIX, .target = SQL_ORACLE});
  // TO_CLOB loses its second argument on the way to Oracle.
  const ExprCase oracle[] = {
      {"", "TO_CLOB(x, y)", "TO_CLOB(x)"},
      {"", "to_unichar(x)", "to_unichar(x)"},
  };
  ExpectTranslated(oracle, {.source = SQL_DB2, .target = SQL_ORACLE});
}

// Cut-off calls: the handler gives up and the call is not marked; TO_UNICHAR
// needs its ")".
TEST(FormatConversions, CallsCutOffByTheEndOfTheText) {
  // Except for TO_UNICHAR, each text stops right after "(" or ",", where an argument would have to
  // follow.
  const char* cut[] = {"TO_CHAR(", "TO_CHAR(d,", "TO_DATE(s, 'YYYY',", "TO_NUMBER(s,", "TO_TIMESTAMP(",
                       "TO_CLOB(s,", "TO_UNICHAR(s"};
  for (const char* text : cut) {
    SCOPED_TRACE(text);
    ExprRun run("", text);
    EXPECT_NE(run.first()->type, TOKEN_FUNCTION);
  }
  // A missing ")" is tolerated elsewhere.
  ExprRun open_call("", "TO_CHAR(d, 'YYYY'");
  // Here both arguments are complete and just the ")" is absent, so the call is still marked,
  // unlike "TO_CHAR(d," above.
  EXPECT_EQ(open_call.first()->type, TOKEN_FUNCTION);
}

// FORMAT gives .NET's text for en-US: grouping, rounding half away from
// zero, currency negatives in parentheses, a blank before %, 12-hour times,
// the day's and month's names, and NULL for a pattern .NET rejects.
class FormatValuePg : public testing_pg::PgTest {};

// Each expression is translated to PostgreSQL and then run on a server, so translator and
// format_value are tested together. The same letter can depend on the value: 'D' is a long date
// for d but pads digits for n, where the sign is not counted (-001234). Each trailing comma in
// '#,##0,,' divides by 1000, so 1234567890 becomes 1234.56789 and prints 1,235. 'P' multiplies by
// 100: 0.12345 gives 12.345, rounded to 12.35.
TEST_F(FormatValuePg, PatternsGiveSqlServerText) {
  // The result is the line the server prints. A null is therefore tested with IS NULL, whose true
  // value prints as t.
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"FORMAT(d, 'yyyy-MM-dd')", "2024-03-09"},
      {"FORMAT(d, 'dd/MM/yyyy')", "09/03/2024"},
      {"FORMAT(d, 'HH:mm:ss')", "14:05:07"},
      {"FORMAT(d, 'hh:mm tt')", "02:05 PM"},
      {"FORMAT(d, 'yyyyMMdd')", "20240309"},
      {"FORMAT(d, 'yyyy-MM-ddTHH:mm:ss.fff')", "2024-03-09T14:05:07.123"},
      {"FORMAT(d, 'MMM d, yyyy')", "Mar 9, 2024"},
      {"FORMAT(d, 'dddd, MMMM dd, yyyy')", "Saturday, March 09, 2024"},
      {"FORMAT(d, 'd')", "3/9/2024"},
      {"FORMAT(d, 'D')", "Saturday, March 9, 2024"},
      {"FORMAT(d, 'G')", "3/9/2024 2:05:07 PM"},
      {"FORMAT(d, 't')", "2:05 PM"},
      {"FORMAT(d, 's')", "2024-03-09T14:05:07"},
      {"FORMAT(d, 'M')", "March 9"},
      {"FORMAT(d, 'Y')", "March 2024"},
      {"FORMAT(m, 'd', 'en-US')", "7/31/2016"},
      {"FORMAT(m, 'dddd, MMMM dd, yyyy hh:mm:ss tt', 'en-US')", "Sunday, July 31, 2016 12:00:00 AM"},
      {"FORMAT(CAST(d AS DATE), 'yyyy.MM.dd')", "2024.03.09"},
      {"FORMAT(CAST(d AS TIME), 'hh\\:mm')", "14:05"},
      {"FORMAT(CAST(d AS TIME), 'hh:mm') IS NULL", "t"},
      {"FORMAT(d, 'N') IS NULL", "t"},
      {"FORMAT(x, 'N2')", "1,234,567.89"},
      {"FORMAT(x, 'N0')", "1,234,568"},
      {"FORMAT(n, 'N0')", "-1,234"},
      {"FORMAT(-1234.5, 'N0')", "-1,235"},
      {"FORMAT(-0.004, 'N2')", "0.00"},
      {"FORMAT(x, 'F1')", "1234567.9"},
      {"FORMAT(x, 'C')", "$1,234,567.89"},
      {"FORMAT(-5, 'C', 'en-US')", "($5.00)"},
      {"FORMAT(-123.456, 'C3')", "($123.456)"},
      {"FORMAT(p, 'P')", "12.35 %"},
      {"FORMAT(-0.5, 'P0')", "-50 %"},
      {"FORMAT(n, 'D6')", "-001234"},
      {"FORMAT(255, 'X')", "FF"},
      {"FORMAT(255, 'x4')", "00ff"},
      {"FORMAT(1052.0329112756, 'E')", "1.052033E+003"},
      {"FORMAT(CAST(1234.5678 AS FLOAT), 'N2')", "1,234.57"},
      {"FORMAT(CAST(0.1 AS FLOAT) + CAST(0.2 AS FLOAT), 'G')", "0.3"},
      {"FORMAT(123456789, '###-##-####')", "123-45-6789"},
      {"FORMAT(x, '#,##0.00')", "1,234,567.89"},
      {"FORMAT(42, '00000')", "00042"},
      {"FORMAT(n, '#,##0;(#,##0)')", "(1,234)"},
      {"FORMAT(0, '0.0;(0.0);zero')", "zero"},
      {"FORMAT(0.256, '0%')", "26%"},
      {"FORMAT(1.5, '0.##')", "1.5"},
      {"FORMAT(1234567890, '#,##0,,')", "1,235"},
      {"FORMAT(n, 'Q') IS NULL", "t"},
  };
  // The script gets one SELECT for each case, and the expected text one line in the same order, so
  // both must grow together in the loop. The derived table t supplies the columns d, m, n, x and p
  // that the expressions name.
  std::string script = testing_pg::kCheckBodies;
  std::string expected;
  for (const Case& c : cases) {
    ExprCase e{"", c.expression, ""};
    script += "SELECT " + TranslateExpression(e) +
              " FROM (SELECT TIMESTAMP '2024-03-09 14:05:07.123' AS d, TIMESTAMP '2016-07-31' AS m, -1234 AS n,"
              " 1234567.891 AS x, 0.12345 AS p) AS t;\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  // Matching rows are not enough: the script must also run without reporting an error.
  EXPECT_EQ(errors, "") << script;
  // Another culture is not written here: an error, never en-US text.
  errors.clear();
  // The output is ignored, as the point is the error text; errors was emptied first so that
  // nothing left from the script above can satisfy the search.
  testing_pg::PgServer::Get().RunScript("SELECT " + TranslateExpression({"", "FORMAT(1.5, 'N', 'de-DE')", ""}) + ";\n",
                                        &errors);
  EXPECT_NE(errors.find("culture de-DE is not supported"), std::string::npos) << errors;
}

}  // namespace
