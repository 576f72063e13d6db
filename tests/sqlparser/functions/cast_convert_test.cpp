#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/pg_load.h"
#include "sqlparser/routine_convert.h"

using namespace testing_sqlparser;

namespace {

// d, n and s are columns of unknown type; @s is text, @n a number.
const char* const kDeclarations = "DECLARE @s VARCHAR(20); DECLARE @n INT; DECLARE @style INT;";

struct CallCase {
  const char* expression;
  const char* expected;
  int data_class;  // of the call's name token
};

void ExpectCalls(const CallCase* begin, const CallCase* end, SqlDialect source = SQL_SQLSERVER,
                 SqlDialect target = SQL_POSTGRESQL) {
  for (const CallCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(TraceOf(c->expression, source, target));
    ExprRun run(kDeclarations, c->expression, source, target);
    EXPECT_TRUE(run.result());
    EXPECT_EQ(run.output(), c->expected);
    EXPECT_EQ(run.first()->data_class, c->data_class);
  }
}

template <size_t N>
void ExpectCalls(const CallCase (&cases)[N], SqlDialect source = SQL_SQLSERVER, SqlDialect target = SQL_POSTGRESQL) {
  ExpectCalls(cases, cases + N, source, target);
}

}  // namespace

TEST(CastToPostgres, OnlyTheTypeIsRewritten) {
  const CallCase cases[] = {
      {"CAST(d AS DATETIME)", "datetime_round(CAST(d AS TIMESTAMP))", DATA_DATETIME},
      {"CAST(s AS VARCHAR(MAX))", "CAST(s AS TEXT)", DATA_STRING},
      {"CAST(b AS BIT)", "CAST(b AS BOOLEAN)", DATA_UNKNOWN},
      {"CAST(n AS NVARCHAR)", "CAST(n AS VARCHAR(30))", DATA_STRING},
      {"cast(@s as int)", "cast(blank_as(v_s, '0') as int)", DATA_NUMBER},
      {"CAST(@n + 1 AS DECIMAL(10, 2))", "CAST(v_n + 1 AS DECIMAL(10, 2))", DATA_UNKNOWN},
      {"CAST(TIMEOFDAY() AS TIMESTAMP)", "CAST(TIMEOFDAY() AS TIMESTAMP)", DATA_UNKNOWN},
  };
  ExpectCalls(cases);
}

// SQL Server truncates a number with a fraction cast to an integer type;
// PostgreSQL rounds. TRUNC goes inside the cast where the value is known to
// be numeric; a text, an integer or a value of unknown type stays as is.
// MONEY and SMALLMONEY round in both, unless a DECIMAL or FLOAT joins them.
TEST(CastConvertToPostgres, FractionToIntegerTruncates) {
  const char* declare = "DECLARE @d DECIMAL(9, 2); DECLARE @f FLOAT; DECLARE @m MONEY; DECLARE @i INT; "
                        "DECLARE @s VARCHAR(9); DECLARE @sm SMALLMONEY;";
  const ExprCase cases[] = {
      {declare, "CAST(7.5 AS INT)", "CAST(TRUNC(7.5) AS INT)"},
      {declare, "CAST(-2.5 AS INT)", "CAST(TRUNC(-2.5) AS INT)"},
      {declare, "CONVERT(INT, 12.7)", "CAST(TRUNC(12.7) AS INT)"},
      {declare, "CAST(@d AS SMALLINT)", "CAST(TRUNC(v_d) AS SMALLINT)"},
      {declare, "CAST(-@d AS INT)", "CAST(TRUNC(-v_d) AS INT)"},
      {declare, "CAST(@f AS BIGINT)", "CAST(TRUNC(v_f) AS BIGINT)"},
      {declare, "CONVERT(TINYINT, @m)", "CAST(v_m AS SMALLINT)"},
      {declare, "CAST(@sm * 2 AS INT)", "CAST(v_sm * 2 AS INT)"},
      {declare, "CAST(@m + @i AS BIGINT)", "CAST(v_m + v_i AS BIGINT)"},
      {declare, "CAST(@m * @d AS INT)", "CAST(TRUNC(v_m * v_d) AS INT)"},
      {declare, "CAST(@m / @f AS INT)", "CAST(TRUNC(v_m / v_f) AS INT)"},
      {declare, "CONVERT(INTEGER, @i * 1.5)", "CAST(TRUNC(v_i * 1.5) AS INTEGER)"},
      {declare, "CAST((@d + 1) / 3 AS INT)", "CAST(TRUNC(decimal_quotient((v_d + 1), 3, 6)) AS INT)"},
      {declare, "CAST(1e1 AS INT)", "CAST(TRUNC(1e1) AS INT)"},
      {declare, "CAST(@i / 2 AS INT)", "CAST(v_i / 2 AS INT)"},
      {declare, "CAST(7 AS INT)", "CAST(7 AS INT)"},
      {declare, "CAST(@s AS INT)", "CAST(blank_as(v_s, '0') AS INT)"},
      {declare, "CAST('7.5' AS INT)", "CAST('7.5' AS INT)"},
      // A column of unknown type may hold a fraction: the support file's trunc_for_int.
      {declare, "CAST(x AS INT)", "CAST(trunc_for_int(x) AS INT)"},
      {declare, "CAST(@d * x AS INT)", "CAST(trunc_for_int(v_d * x) AS INT)"},
      {declare, "CAST(@d AS DECIMAL(5, 1))", "CAST(v_d AS DECIMAL(5, 1))"},
      {declare, "CONVERT(VARCHAR(9), @d)", "CAST(pellador_fit_text(v_d, 9, 'varchar') AS VARCHAR(9))"},
  };
  ExpectTranslated(cases);
}

// A BINARY given to VARCHAR is its bytes read as text, or its hex digits
// in styles 1 and 2; a number that may not fit the length gives "*" or an
// error through pellador_fit_text, one that fits keeps the plain cast.
TEST(CastConvertToPostgres, BinaryAndNumbersWrittenAsSqlServerWritesThem) {
  const char* const declare = "DECLARE @b VARBINARY(8); DECLARE @n INT; DECLARE @d DECIMAL(5, 2); DECLARE @t TINYINT;";
  const ExprCase cases[] = {
      {declare, "CAST(@b AS VARCHAR(10))", "CAST(pellador_bytes_text(v_b) AS VARCHAR(10))"},
      {declare, "CONVERT(CHAR(4), 0x4142)", "CAST(pellador_bytes_text('\\x4142'::bytea) AS CHAR(4))"},
      {declare, "CONVERT(VARCHAR(10), @b, 1)", "CAST('0x' || UPPER(ENCODE(v_b, 'hex')) AS VARCHAR(10))"},
      {declare, "CONVERT(NVARCHAR(10), @b, 2)", "CAST(UPPER(ENCODE(v_b, 'hex')) AS VARCHAR(10))"},
      // NVARCHAR reads the bytes as UTF-16: left as it was.
      {declare, "CAST(@b AS NVARCHAR(10))", "CAST(v_b AS VARCHAR(10))"},
      {declare, "'x' + @b", "'x' || pellador_bytes_text(v_b)"},
      {declare, "CONCAT(@b, 'x')", "CONCAT(pellador_bytes_text(v_b), 'x')"},
      {declare, "CAST(123456 AS VARCHAR(3))", "CAST(pellador_fit_text(123456, 3, 'varchar') AS VARCHAR(3))"},
      {declare, "CAST(-12 AS NCHAR(2))", "CAST(pellador_fit_text(-12, 2, 'nchar') AS CHAR(2))"},
      {declare, "CAST(123 AS VARCHAR(3))", "CAST(123 AS VARCHAR(3))"},
      {declare, "CAST(@n AS VARCHAR(11))", "CAST(v_n AS VARCHAR(11))"},
      {declare, "CAST(@n AS VARCHAR)", "CAST(v_n AS VARCHAR(30))"},
      {declare, "CAST(@n AS VARCHAR(MAX))", "CAST(v_n AS TEXT)"},
      {declare, "CAST(@t AS VARCHAR(3))", "CAST(v_t AS VARCHAR(3))"},
      {declare, "CAST(@d AS VARCHAR(7))", "CAST(v_d AS VARCHAR(7))"},
      {declare, "CONVERT(VARCHAR(6), @d)", "CAST(pellador_fit_text(v_d, 6, 'varchar') AS VARCHAR(6))"},
      {declare, "CAST(@n * 2 AS [varchar](10))", "CAST(pellador_fit_text(v_n * 2, 10, 'varchar') AS varchar(10))"},
      // TRY_CONVERT keeps its cast.
      {declare, "TRY_CONVERT(VARCHAR(3), @n)", "CAST(v_n AS VARCHAR(3))"},
  };
  ExpectTranslated(cases);
}

// Text or bytes cast to BINARY(n) are cut and padded to n bytes (30 without
// a length), to VARBINARY(n) cut; an integer type reads the last bytes of a
// binary value as a number, a 0x.. literal at once. A binary call (HASHBYTES,
// SUBSTRING of bytes, a cast to VARBINARY) counts as bytes in a style.
// Numbers, which SQL Server writes as their own bytes, and a hex style keep
// the cast.
TEST(CastConvertToPostgres, BinaryValuesTakeSqlServersBytes) {
  const char* const declare =
      "DECLARE @b VARBINARY(8); DECLARE @k VARCHAR(10); DECLARE @u NVARCHAR(10); DECLARE @n INT;";
  const ExprCase cases[] = {
      {declare, "CAST(@k AS BINARY(4))", "CAST(pellador_bytes_fit(v_k, 4, TRUE) AS BYTEA)"},
      {declare, "CONVERT(VARBINARY(2), 'abc')", "CAST(pellador_bytes_fit('abc', 2, FALSE) AS BYTEA)"},
      {declare, "CAST(@u AS BINARY(6))", "CAST(pellador_bytes_fit(nvarchar_bytes(v_u), 6, TRUE) AS BYTEA)"},
      {declare, "CAST(@k AS VARBINARY(MAX))", "CAST(pellador_bytes_fit(v_k, NULL, FALSE) AS BYTEA)"},
      {declare, "CAST(@b AS BINARY)", "CAST(pellador_bytes_fit(v_b, 30, TRUE) AS BYTEA)"},
      {declare, "CAST(@b AS VARBINARY(MAX))", "CAST(v_b AS BYTEA)"},
      {declare, "CONVERT(VARBINARY(4), @k, 2)", "CAST(v_k AS BYTEA)"},
      {declare, "CAST(@n AS BINARY(4))", "CAST(v_n AS BYTEA)"},
      {declare, "CAST(0x0000000A AS INT)", "CAST(10 AS INT)"},
      {declare, "CONVERT(BIGINT, 0xFFFFFFFF)", "CAST(4294967295 AS BIGINT)"},
      {declare, "CAST(SUBSTRING(@b, 1, 4) AS INT)", "CAST(pellador_bytes_int(SUBSTRING(v_b, 1, 4), 4) AS INT)"},
      {declare, "CONVERT(TINYINT, RIGHT(@b, 1))", "CAST(pellador_bytes_int(RIGHT(v_b, 1), 1) AS SMALLINT)"},
      {declare, "CAST(@b AS BIGINT)", "CAST(pellador_bytes_int(v_b, 8) AS BIGINT)"},
      {declare, "CONVERT(VARCHAR(64), HASHBYTES('SHA2_256', @k), 2)",
       "CAST(UPPER(ENCODE(HASHBYTES('SHA2_256', v_k), 'hex')) AS VARCHAR(64))"},
      {declare, "CONVERT(VARCHAR(10), CAST(@k AS BINARY(4)), 1)",
       "CAST('0x' || UPPER(ENCODE(CAST(pellador_bytes_fit(v_k, 4, TRUE) AS BYTEA), 'hex')) AS VARCHAR(10))"},
      {declare, "CONVERT(VARCHAR(10), SUBSTRING(@b, 2, 3), 2)", "CAST(UPPER(ENCODE(SUBSTRING(v_b, 2, 3), 'hex')) AS VARCHAR(10))"},
  };
  ExpectTranslated(cases);
}

// SQL Server reads blank text ('' or spaces) as 0 for the integer,
// floating and money types and as 1900-01-01 for DATETIME and
// SMALLDATETIME, where PostgreSQL refuses it: a blank literal becomes that
// text, and a string variable, column or string call goes through
// blank_as. DECIMAL fails in both; numbers and unknown values stay.
TEST(CastConvertToPostgres, BlankTextReadsAsSqlServerReadsIt) {
  const char* declare = "DECLARE @s VARCHAR(9); DECLARE @n INT; DECLARE @c CHAR(4);";
  const ExprCase cases[] = {
      {declare, "CAST('' AS INT)", "CAST('0' AS INT)"},
      {declare, "CONVERT(BIGINT, '  ')", "CAST('0' AS BIGINT)"},
      {declare, "CAST(N'' AS FLOAT)", "CAST('0' AS DOUBLE PRECISION)"},
      {declare, "CAST('' AS DATETIME)", "CAST('1900-01-01' AS TIMESTAMP(3))"},
      {declare, "CONVERT(INT, @s)", "CAST(blank_as(v_s, '0') AS INT)"},
      {declare, "CAST(@c AS TINYINT)", "CAST(blank_as(v_c, '0') AS SMALLINT)"},
      {declare, "CAST(@s AS REAL)", "CAST(blank_as(v_s, '0') AS REAL)"},
      // MONEY reads a currency sign and commas too.
      {declare, "CONVERT(MONEY, @s)", "CAST(money_from_text(v_s) AS NUMERIC(19,4))"},
      {declare, "CAST(@s AS SMALLMONEY)", "CAST(money_from_text(v_s) AS NUMERIC(10,4))"},
      {declare, "CAST('$123.123' AS MONEY)", "CAST(money_from_text('$123.123') AS NUMERIC(19,4))"},
      {declare, "CAST('1,000' AS MONEY)", "CAST(money_from_text('1,000') AS NUMERIC(19,4))"},
      {declare, "CAST('12.5' AS MONEY)", "CAST('12.5' AS NUMERIC(19,4))"},
      {declare, "CAST('$5' AS INT)", "CAST('$5' AS INT)"},
      {declare, "CONVERT(SMALLDATETIME, @s)",
       "date_trunc('minute', CAST(blank_as(v_s, '1900-01-01') AS TIMESTAMP) + INTERVAL '30.001 second')"},
      {declare, "CAST(LTRIM(RTRIM(@s)) AS INT)", "CAST(blank_as(LTRIM(RTRIM(v_s)), '0') AS INT)"},
      {declare, "CAST(ISNULL(@s, '') AS INT)", "CAST(blank_as(COALESCE(v_s, ''), '0') AS INT)"},
      // Stay: DECIMAL and the date types without a 1900 reading, text that
      // is not blank, numbers, values whose type is not known.
      {declare, "CAST('' AS DECIMAL(5, 2))", "CAST('' AS DECIMAL(5, 2))"},
      {declare, "CAST(@s AS NUMERIC(9, 2))", "CAST(v_s AS NUMERIC(9, 2))"},
      {declare, "CAST(@s AS DATE)", "CAST(v_s AS DATE)"},
      {declare, "CAST('12' AS INT)", "CAST('12' AS INT)"},
      {declare, "CAST(@n AS INT)", "CAST(v_n AS INT)"},
      {declare, "CAST(ISNULL(@n, 0) AS FLOAT)", "CAST(COALESCE(v_n, 0) AS DOUBLE PRECISION)"},
      {declare, "CAST(@s + 'x' AS INT)", "CAST(v_s || 'x' AS INT)"},
      {declare, "CONVERT(INT, s)", "CAST(trunc_for_int(s) AS INT)"},
  };
  ExpectTranslated(cases);
}

// A value cast or converted to UNIQUEIDENTIFIER takes SQL Server's form,
// upper case without braces: a GUID literal is rewritten, another value read
// as a uuid; NULL, a UNIQUEIDENTIFIER variable and NEWID() have the form
// already.
TEST(CastConvertToPostgres, GuidTakesSqlServerForm) {
  const char* declare = "DECLARE @g UNIQUEIDENTIFIER; DECLARE @s VARCHAR(40);";
  const ExprCase cases[] = {
      {declare, "CAST('{6f9619ff-8b86-d011-b42d-00c04fc964ff}' AS UNIQUEIDENTIFIER)",
       "CAST('6F9619FF-8B86-D011-B42D-00C04FC964FF' AS CHAR(36))"},
      {declare, "CONVERT(UNIQUEIDENTIFIER, N'6f9619ff-8b86-d011-b42d-00c04fc964ff')",
       "CAST('6F9619FF-8B86-D011-B42D-00C04FC964FF' AS CHAR(36))"},
      {declare, "CAST(@s AS UNIQUEIDENTIFIER)", "CAST(upper(CAST(CAST(v_s AS UUID) AS TEXT)) AS CHAR(36))"},
      {declare, "CAST(@g AS UNIQUEIDENTIFIER)", "CAST(v_g AS CHAR(36))"},
      {declare, "CAST(NEWID() AS UNIQUEIDENTIFIER)", "CAST(UPPER(CAST(GEN_RANDOM_UUID() AS TEXT)) AS CHAR(36))"},
      {declare, "CAST(NULL AS UNIQUEIDENTIFIER)", "CAST(NULL AS CHAR(36))"},
      // Not a GUID (a group too short, a letter past F): read as a uuid,
      // which fails as SQL Server's conversion does.
      {declare, "CAST('6f9619ff-8b86-d011-b42d-00c04fc964f' AS UNIQUEIDENTIFIER)",
       "CAST(upper(CAST(CAST('6f9619ff-8b86-d011-b42d-00c04fc964f' AS UUID) AS TEXT)) AS CHAR(36))"},
      {declare, "CAST('6g9619ff-8b86-d011-b42d-00c04fc964ff' AS UNIQUEIDENTIFIER)",
       "CAST(upper(CAST(CAST('6g9619ff-8b86-d011-b42d-00c04fc964ff' AS UUID) AS TEXT)) AS CHAR(36))"},
  };
  ExpectTranslated(cases);
}

TEST(CastToPostgres, WithoutAsTheCallPassesThrough) {
  ExprRun run(kDeclarations, "CAST(@s) + 1");
  EXPECT_TRUE(run.result());
  EXPECT_EQ(run.output(), "CAST(v_s) + 1");
}

// The call takes the data class of what it yields, so "+" after it joins
// text with "||" and still adds numbers.
TEST(CastConvertToPostgres, ResultClassChoosesThePlusOperator) {
  const ExprCase cases[] = {
      {kDeclarations, "CAST(x AS VARCHAR(10)) + 'a'", "CAST(x AS VARCHAR(10)) || 'a'"},
      {kDeclarations, "CAST(@s AS INT) + 1", "CAST(blank_as(v_s, '0') AS INT) + 1"},
      {kDeclarations, "CONVERT(VARCHAR(10), d, 104) + 'x'", "TO_CHAR (d, 'dd.mm.yyyy') || 'x'"},
      {kDeclarations, "CONVERT(NVARCHAR(5), @n) + @s",
       "CAST(pellador_fit_text(v_n, 5, 'nvarchar') AS VARCHAR(5)) || v_s"},
      {kDeclarations, "CONVERT(INT, @s) + 1", "CAST(blank_as(v_s, '0') AS INT) + 1"},
  };
  ExpectTranslated(cases);
}

TEST(ConvertToPostgres, AcceptedForms) {
  const CallCase cases[] = {
      {"CONVERT(VARCHAR(10), d, 104)", "TO_CHAR (d, 'dd.mm.yyyy')", DATA_STRING},
      {"CONVERT(NVARCHAR(10), d, 120)", "LEFT(TO_CHAR (d, 'YYYY-MM-DD HH24:MI:SS'), 10)", DATA_STRING},
      {"CONVERT(INT, s)", "CAST(trunc_for_int(s) AS INT)", DATA_NUMBER},
      {"CONVERT(VARCHAR, n)", "CAST(n AS VARCHAR(30))", DATA_STRING},
      {"CONVERT(DATETIME, '31.01.2024', 104)", "TO_TIMESTAMP('31.01.2024', 'dd.mm.yyyy HH24:MI:SS.MS')", DATA_DATETIME},
      {"CAST(s AS VARCHAR(MAX))", "CAST(s AS TEXT)", DATA_STRING},
  };
  ExpectCalls(cases);
}

// A DATETIME counts days after 1900-01-01, its time of day their fraction:
// cast to a float it gives that count, and a number cast to a DATETIME gives
// the time it counts to. Other types keep the cast.
TEST(CastConvertToPostgres, DatetimeAndDaysConvert) {
  const char* declare =
      "DECLARE @d DATETIME; DECLARE @day DATE; DECLARE @n INT; DECLARE @s VARCHAR(20); DECLARE @f FLOAT;";
  const ExprCase cases[] = {
      {declare, "CAST(@d AS FLOAT)", "CAST(EXTRACT(EPOCH FROM v_d - TIMESTAMP '1900-01-01') / 86400 AS DOUBLE PRECISION)"},
      {declare, "CONVERT(REAL, GETDATE())",
       "CAST(EXTRACT(EPOCH FROM CAST(NOW() AS TIMESTAMP) - TIMESTAMP '1900-01-01') / 86400 AS REAL)"},
      {declare, "CAST(FLOOR(CAST(@d AS FLOAT)) AS DATETIME)",
       "datetime_round(CAST(TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * (FLOOR(CAST(EXTRACT(EPOCH FROM v_d - "
       "TIMESTAMP '1900-01-01') / 86400 AS DOUBLE PRECISION))) AS TIMESTAMP))"},
      {declare, "CONVERT(SMALLDATETIME, @n)",
       "date_trunc('minute', CAST(TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * v_n AS TIMESTAMP) + INTERVAL '30.001 second')"},
      {declare, "CAST(@s AS SMALLDATETIME)",
       "date_trunc('minute', CAST(blank_as(v_s, '1900-01-01') AS TIMESTAMP) + INTERVAL '30.001 second')"},
      {declare, "cast(0 as datetime)", "datetime_round(cast(timestamp '1900-01-01' + interval '1 day' * 0 as timestamp))"},
      {declare, "CAST(@f AS DATETIME)", "datetime_round(CAST(TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * v_f AS TIMESTAMP))"},
      {declare, "CONVERT(DATETIME, @f / 2)",
       "datetime_round(CAST(TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * (v_f / 2) AS TIMESTAMP))"},
      // A literal time alone falls on 1900-01-01; a date and a TIME keep theirs.
      {declare, "CAST('01:01:21 +10:00' AS DATETIMEOFFSET)",
       "CAST('1900-01-01 01:01:21 +10:00' AS TIMESTAMP(6) WITH TIME ZONE)"},
      {declare, "CONVERT(DATETIME2, N'9:30PM')", "CAST('1900-01-01 9:30PM' AS TIMESTAMP(6))"},
      {declare, "CAST('2024-01-02 10:00 +01:00' AS DATETIMEOFFSET)",
       "CAST('2024-01-02 10:00 +01:00' AS TIMESTAMP(6) WITH TIME ZONE)"},
      {declare, "CAST('10:00' AS TIME)", "CAST('10:00' AS TIME(6))"},
      {declare, "CAST(@day AS FLOAT)", "CAST(v_day AS DOUBLE PRECISION)"},
      {declare, "CAST(@n AS DATETIME2)", "CAST(v_n AS TIMESTAMP(6))"},
      {declare, "CAST(@s AS DATETIME)", "datetime_round(CAST(blank_as(v_s, '1900-01-01') AS TIMESTAMP))"},
      {declare, "CAST(d AS FLOAT)", "CAST(d AS DOUBLE PRECISION)"},
  };
  ExpectTranslated(cases);
}

// DATETIME holds steps of 1/300 second (.000, .003, .007), where
// TIMESTAMP(3) keeps the millisecond: a conversion to it rounds through
// datetime_round, unless the value is a DATETIME already, NULL or a literal
// without a second's fraction.
TEST(CastConvertToPostgres, DatetimeRoundsToItsSteps) {
  const char* declare = "DECLARE @d DATETIME; DECLARE @s VARCHAR(30);";
  const ExprCase cases[] = {
      {declare, "CAST('2024-01-05 10:00:00.002' AS DATETIME)",
       "datetime_round(CAST('2024-01-05 10:00:00.002' AS TIMESTAMP))"},
      {declare, "CONVERT(DATETIME, @s, 121)",
       "datetime_round(CAST(TO_TIMESTAMP(v_s, 'YYYY-MM-DD HH24:MI:SS.MS') AS TIMESTAMP))"},
      {declare, "TRY_CAST(@s AS DATETIME)", "datetime_round(CAST(TRY_CAST(v_s, 'TIMESTAMP(3)') AS TIMESTAMP(3)))"},
      {declare, "CAST('2024-01-05 10:00' AS DATETIME)", "CAST('2024-01-05 10:00' AS TIMESTAMP(3))"},
      {declare, "CAST('05.01.2024' AS DATETIME)", "CAST('05.01.2024' AS TIMESTAMP(3))"},
      {declare, "CAST(@d AS DATETIME)", "CAST(v_d AS TIMESTAMP(3))"},
      {declare, "CAST(GETDATE() AS DATETIME)", "CAST(NOW() AS TIMESTAMP(3))"},
      {declare, "CAST(NULL AS DATETIME)", "CAST(NULL AS TIMESTAMP(3))"},
  };
  ExpectTranslated(cases);
}

// DATETIME2, TIME and DATETIMEOFFSET of seven digits keep a second's last
// instant in its second: a seventh digit of text is cut, not rounded into the
// next second or day as PostgreSQL's six would; a literal loses it as
// written, a text value through fraction_cut_to_six. DATETIME2(6) rounds it
// in SQL Server too.
TEST(CastConvertToPostgres, SeventhFractionDigitIsCut) {
  const char* declare = "DECLARE @s VARCHAR(30); DECLARE @day VARCHAR(10); DECLARE @d DATETIME;";
  const ExprCase cases[] = {
      {declare, "CAST('2024-01-31 23:59:59.9999999' AS DATETIME2)",
       "CAST('2024-01-31 23:59:59.999999' AS TIMESTAMP(6))"},
      {declare, "CAST(@day + ' 23:59:59.9999999' AS DATETIME2(7))",
       "CAST(v_day || ' 23:59:59.999999' AS TIMESTAMP(6))"},
      {declare, "CAST(@s AS DATETIME2)", "CAST(fraction_cut_to_six(v_s) AS TIMESTAMP(6))"},
      {declare, "TRY_CONVERT(DATETIMEOFFSET, @s)",
       "CAST(TRY_CAST(fraction_cut_to_six(v_s), 'TIMESTAMP(6) WITH TIME ZONE') AS TIMESTAMP(6) WITH TIME ZONE)"},
      {declare, "CONVERT(TIME, '23:59:59.99999999')", "CAST('23:59:59.999999' AS TIME(6))"},
      // Nothing to cut: six digits, a date alone, a text too short, a date value.
      {declare, "CAST('2024-01-31 23:59:59.999999' AS DATETIME2)",
       "CAST('2024-01-31 23:59:59.999999' AS TIMESTAMP(6))"},
      {declare, "CAST(@day AS DATETIME2)", "CAST(v_day AS TIMESTAMP(6))"},
      {declare, "CAST(@d AS DATETIME2)", "CAST(v_d AS TIMESTAMP(6))"},
      {declare, "CAST('2024-01-31 23:59:59.9999999' AS DATETIME2(6))",
       "CAST('2024-01-31 23:59:59.9999999' AS TIMESTAMP(6))"},
  };
  ExpectTranslated(cases);
}

// Every mapped style, written with TO_CHAR and read with TO_TIMESTAMP; the
// masks go in as they are, whatever the letter case of the call. Reading
// takes the time of day the text may carry after the date.
TEST(ConvertToPostgres, EveryStyleHasItsMask) {
  const struct {
    const char* style;
    const char* mask;
    const char* read;
  } styles[] = {
      {"101", "'MM/DD/YYYY'", "'MM/DD/YYYY HH24:MI:SS.MS'"},
      {"102", "'YYYY.MM.DD'", "'YYYY.MM.DD HH24:MI:SS.MS'"},
      {"103", "'DD/MM/YYYY'", "'DD/MM/YYYY HH24:MI:SS.MS'"},
      {"104", "'dd.mm.yyyy'", "'dd.mm.yyyy HH24:MI:SS.MS'"},
      {"105", "'DD-MM-YYYY'", "'DD-MM-YYYY HH24:MI:SS.MS'"},
      {"106", "'DD Mon YYYY'", "'DD Mon YYYY HH24:MI:SS.MS'"},
      {"107", "'Mon DD, YYYY'", "'Mon DD, YYYY HH24:MI:SS.MS'"},
      {"7", "'Mon dd, yy'", "'Mon dd, yy HH24:MI:SS.MS'"},
      {"8", "'HH24:MI:SS'", "'HH24:MI:SS.MS'"},
      {"108", "'HH24:MI:SS'", "'HH24:MI:SS.MS'"},
      {"110", "'MM-DD-YYYY'", "'MM-DD-YYYY HH24:MI:SS.MS'"},
      {"111", "'YYYY/MM/DD'", "'YYYY/MM/DD HH24:MI:SS.MS'"},
      {"112", "'YYYYMMDD'", "'YYYYMMDD HH24:MI:SS.MS'"},
      {"114", "'HH24:MI:SS:MS'", "'HH24:MI:SS:MS'"},
      {"20", "'YYYY-MM-DD HH24:MI:SS'", "'YYYY-MM-DD HH24:MI:SS.MS'"},
      {"120", "'YYYY-MM-DD HH24:MI:SS'", "'YYYY-MM-DD HH24:MI:SS.MS'"},
      {"21", "'YYYY-MM-DD HH24:MI:SS.MS'", "'YYYY-MM-DD HH24:MI:SS.MS'"},
      {"121", "'YYYY-MM-DD HH24:MI:SS.MS'", "'YYYY-MM-DD HH24:MI:SS.MS'"},
      {"23", "'YYYY-MM-DD'", "'YYYY-MM-DD HH24:MI:SS.MS'"},
  };
  for (const auto& s : styles) {
    SCOPED_TRACE(s.style);
    ExprCase to_text = {"", nullptr, nullptr};
    std::string call = std::string("convert(varchar(30), d, ") + s.style + ")";
    std::string expected = std::string("to_char (d, ") + s.mask + ")";
    to_text.expression = call.c_str();
    to_text.expected = expected.c_str();
    EXPECT_EQ(TranslateExpression(to_text), expected);

    std::string read = std::string("CONVERT(DATETIME, s, ") + s.style + ")";
    // A DATETIME rounds what it reads to its steps of 1/300 second.
    std::string read_expected = std::string("datetime_round(CAST(TO_TIMESTAMP(s, ") + s.read + ") AS TIMESTAMP))";
    ExprCase to_date = {"", read.c_str(), read_expected.c_str()};
    EXPECT_EQ(TranslateExpression(to_date), read_expected);
  }
}

// Styles SQL Server writes with no counterpart in a mask: day and hour
// padded with a blank (0, 9 and their 100 forms), no fraction of 0 ms (126,
// 127); a shorter length cuts the whole text.
TEST(ConvertToPostgres, StylesWithAFixedText) {
  const struct {
    const char* expression;
    const char* expected;
  } cases[] = {
      {"CONVERT(VARCHAR(30), @dt, 0)", "REPLACE(TO_CHAR (vdt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ')"},
      {"CONVERT(VARCHAR(30), @dt, 100)", "REPLACE(TO_CHAR (vdt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ')"},
      {"CONVERT(VARCHAR(11), @dt, 100)", "LEFT(REPLACE(TO_CHAR (vdt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), 11)"},
      {"CONVERT(VARCHAR(30), @dt, 109)", "REPLACE(TO_CHAR (vdt, 'Mon DD YYYY HH12:MI:SS:MSAM'), ' 0', '  ')"},
      {"convert(varchar(30), @dt, 9)", "replace(to_char (vdt, 'Mon DD YYYY HH12:MI:SS:MSAM'), ' 0', '  ')"},
      {"CONVERT(VARCHAR(8), @dt, 1)", "TO_CHAR (vdt, 'MM/DD/YY')"},
      {"CONVERT(VARCHAR(6), @dt, 12)", "TO_CHAR (vdt, 'YYMMDD')"},
      {"CONVERT(VARCHAR(30), @dt, 13)", "TO_CHAR (vdt, 'DD Mon YYYY HH24:MI:SS:MS')"},
      {"CONVERT(VARCHAR(30), @dt, 22)", "REPLACE(TO_CHAR (vdt, 'MM/DD/YY HH12:MI:SS AM'), ' 0', '  ')"},
      {"CONVERT(VARCHAR(30), @dt, 127)", "REPLACE(TO_CHAR (vdt, 'YYYY-MM-DD\"T\"HH24:MI:SS.MS'), '.000', '')"},
      {"CONVERT(VARCHAR(10), @dt, 127)", "LEFT(REPLACE(TO_CHAR (vdt, 'YYYY-MM-DD\"T\"HH24:MI:SS.MS'), '.000', ''), 10)"},
      // Styles 0 to 14 also write numbers: MONEY in its own (1 with thousands
      // separators), MONEY arithmetic too; a value not known as a date keeps
      // the cast.
      {"CONVERT(VARCHAR(20), @m, 1)", "CAST(TO_CHAR(vm, 'FM999,999,999,999,990.00') AS VARCHAR(20))"},
      {"CONVERT(VARCHAR(20), @m * 3, 0)", "CAST(ROUND(vm * 3, 2) AS VARCHAR(20))"},
      {"CONVERT(VARCHAR(20), @m * 3.5, 0)", "CAST(pellador_fit_text(vm * 3.5, 20, 'varchar') AS VARCHAR(20))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    std::string out = ConvertRoutine(
        "CREATE PROCEDURE p @dt DATETIME, @m MONEY AS\nBEGIN\n  DECLARE @s VARCHAR(30)\n  SET @s = " +
        std::string(c.expression) + "\nEND");
    EXPECT_NE(out.find(std::string("v_s := ") + c.expected + ";"), std::string::npos) << out;
  }
}

// A DATETIME without a style, cast or converted to text, is written in SQL
// Server's default style, a DATETIME2 with its seven fraction digits; a
// DATE and an expression keep the cast.
TEST(CastToPostgres, DatetimeToTextTakesTheDefaultStyle) {
  const struct {
    const char* expression;
    const char* expected;
  } cases[] = {
      {"CAST(@dt AS VARCHAR(30))", "REPLACE(TO_CHAR(vdt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ')"},
      {"CAST(@dt AS NVARCHAR(11))", "LEFT(REPLACE(TO_CHAR(vdt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), 11)"},
      {"CONVERT(VARCHAR(20), @dt)", "REPLACE(TO_CHAR (vdt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ')"},
      {"CONVERT(VARCHAR(6), @dt)", "LEFT(REPLACE(TO_CHAR (vdt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), 6)"},
      {"CAST(@day AS VARCHAR(10))", "CAST(vday AS VARCHAR(10))"},
      {"CAST(@dt2 AS VARCHAR(30))", "CAST(TO_CHAR(vdt2, 'YYYY-MM-DD HH24:MI:SS.FF6\"0\"') AS VARCHAR(30))"},
      {"CAST(@dt + 1 AS VARCHAR(30))", "CAST(vdt + INTERVAL '1 day' AS VARCHAR(30))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    std::string out = ConvertRoutine(
        "CREATE PROCEDURE p @dt DATETIME, @sdt SMALLDATETIME, @day DATE, @dt2 DATETIME2 AS\nBEGIN\n"
        "  DECLARE @s VARCHAR(30)\n  SET @s = " +
        std::string(c.expression) + "\nEND");
    EXPECT_NE(out.find(std::string("v_s := ") + c.expected + ";"), std::string::npos) << out;
  }
}

// A value becomes SQL Server's text where its type is known: a BIT 1 or 0,
// MONEY two decimals (style 1 with separators, 2 four decimals), FLOAT
// through float_text, DATETIME2, TIME and DATETIMEOFFSET with their fraction
// digits, in CAST, CONVERT and CONCAT; a CHAR(n) keeps its blanks in "+" and
// CONCAT only (a cast to VARCHAR may be compared). Unknown types and a
// style in a variable keep the cast.
TEST(CastConvertToPostgres, ValuesTakeSqlServerText) {
  const char* declare =
      "DECLARE @b BIT; DECLARE @m MONEY; DECLARE @f FLOAT; DECLARE @r REAL; DECLARE @d0 DATETIME2(0); "
      "DECLARE @t TIME; DECLARE @o DATETIMEOFFSET(3); DECLARE @dt DATETIME; DECLARE @c CHAR(5); "
      "DECLARE @nc NCHAR; DECLARE @s VARCHAR(10); DECLARE @n INT; DECLARE @style INT; DECLARE @d7 DATETIME2;";
  const ExprCase cases[] = {
      {declare, "CAST(@b AS VARCHAR(1))", "CAST(CAST(v_b AS INT) AS VARCHAR(1))"},
      {declare, "cast(@b as varchar(1))", "cast(cast(v_b as int) as varchar(1))"},
      {declare, "CONVERT(VARCHAR(1), @b, 1)", "CAST(CAST(v_b AS INT) AS VARCHAR(1))"},
      {declare, "TRY_CAST(@b AS NVARCHAR(1))", "CAST(CAST(v_b AS INT) AS VARCHAR(1))"},
      {declare, "CAST(@m AS VARCHAR(20))", "CAST(ROUND(v_m, 2) AS VARCHAR(20))"},
      {declare, "CONVERT(VARCHAR(20), @m, 2)", "CAST(ROUND(v_m, 4) AS VARCHAR(20))"},
      {declare, "CONVERT(VARCHAR(20), @m, 126)", "CAST(ROUND(v_m, 4) AS VARCHAR(20))"},
      {declare, "CONVERT(VARCHAR(20), @m, @style)", "CAST(v_m AS VARCHAR(20))"},
      {declare, "CAST(@f AS NVARCHAR(30))", "CAST(float_text(v_f) AS VARCHAR(30))"},
      {declare, "CONVERT(VARCHAR(30), @r, 3)", "CAST(float_text(v_r, 3) AS VARCHAR(30))"},
      {declare, "CONVERT(VARCHAR(30), @f, 128)", "CAST(pellador_fit_text(v_f, 30, 'varchar') AS VARCHAR(30))"},
      {declare, "CAST(1.5E3 AS VARCHAR(10))", "CAST(float_text(1.5E3) AS VARCHAR(10))"},
      // Arithmetic that holds a FLOAT is a FLOAT.
      {declare, "CAST(@f * 3 AS VARCHAR(30))", "CAST(float_text(v_f * 3) AS VARCHAR(30))"},
      {declare, "CONVERT(VARCHAR(30), @n / @r, 1)", "CAST(float_text(v_n / v_r, 1) AS VARCHAR(30))"},
      {declare, "CAST(SQRT(@n) + 1 AS VARCHAR(30))", "CAST(float_text(SQRT(v_n) + 1) AS VARCHAR(30))"},
      // MONEY arithmetic of integers is a MONEY; with a DECIMAL it is a DECIMAL.
      {declare, "CONVERT(VARCHAR(20), @m * @n, 1)", "CAST(TO_CHAR(v_m * v_n, 'FM999,999,999,999,990.00') AS VARCHAR(20))"},
      {declare, "CONCAT(x, @s, @n, @m * 2)", "CONCAT(x, v_s, v_n, ROUND(v_m * 2, 2))"},
      {declare, "CAST(@m * 1.5 AS VARCHAR(20))", "CAST(pellador_fit_text(v_m * 1.5, 20, 'varchar') AS VARCHAR(20))"},
      {declare, "CAST(@d0 AS VARCHAR(20))", "CAST(TO_CHAR(v_d0, 'YYYY-MM-DD HH24:MI:SS') AS VARCHAR(20))"},
      {declare, "CONVERT(VARCHAR(20), @t)", "CAST(TO_CHAR(v_t, 'HH24:MI:SS.FF6\"0\"') AS VARCHAR(20))"},
      // A TIME in style 0 or 100 is its hour and minute, 9:00AM.
      {declare, "CONVERT(VARCHAR(20), @t, 100)", "CAST(TO_CHAR(v_t, 'FMHH12:MIAM') AS VARCHAR(20))"},
      {declare, "convert(varchar(7), @t, 0)", "cast(to_char(v_t, 'FMHH12:MIAM') as varchar(7))"},
      // Styles 121 and 21 write a DATETIME2's digits, where the DATETIME mask writes three.
      {declare, "CONVERT(VARCHAR(30), @d7, 121)", "CAST(TO_CHAR(v_d7, 'YYYY-MM-DD HH24:MI:SS.FF6\"0\"') AS VARCHAR(30))"},
      {declare, "CONVERT(VARCHAR(30), @d0, 21)", "CAST(TO_CHAR(v_d0, 'YYYY-MM-DD HH24:MI:SS') AS VARCHAR(30))"},
      {declare, "CAST(@o AS VARCHAR(40))", "CAST(TO_CHAR(v_o, 'YYYY-MM-DD HH24:MI:SS.FF3 TZH:TZM') AS VARCHAR(40))"},
      {declare, "CAST(GETDATE() AS VARCHAR(30))",
       "CAST(REPLACE(TO_CHAR(NOW(), 'Mon DD YYYY HH12:MIAM'), ' 0', '  ') AS VARCHAR(30))"},
      {declare, "CONCAT(@b, @m, @f, 'x')", "CONCAT(CAST(v_b AS INT), ROUND(v_m, 2), float_text(v_f), 'x')"},
      {declare, "CONCAT(-@f * 2, 'x')", "CONCAT(float_text(-v_f * 2), 'x')"},
      {declare, "CONCAT(@dt, @c, @nc)",
       "CONCAT(REPLACE(TO_CHAR(v_dt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), RPAD(v_c, 5), RPAD(v_nc, 1))"},
      {declare, "CONCAT(CAST(@s AS CHAR(3)), SYSDATETIME(), 2E-3)",
       "CONCAT(RPAD(CAST(v_s AS CHAR(3)), 3), TO_CHAR(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS.FF6\"0\"'), "
       "float_text(2E-3))"},
      {declare, "@c + @s + CAST(@n AS CHAR) + 'x'", "RPAD(v_c, 5) || v_s || RPAD(CAST(v_n AS CHAR(30)), 30) || 'x'"},
      {declare, "'a' + @nc", "'a' || RPAD(v_nc, 1)"},
      // Left as PostgreSQL writes them.
      {declare, "CAST(@c AS VARCHAR(5)) + 'x'", "CAST(v_c AS VARCHAR(5)) || 'x'"},
      {declare, "CAST(x AS VARCHAR(5))", "CAST(x AS VARCHAR(5))"},
      {declare, "CAST(@f * x AS VARCHAR(30))", "CAST(v_f * x AS VARCHAR(30))"},
      {declare, "CAST(@b AS INT)", "CAST(v_b AS INT)"},
  };
  ExpectTranslated(cases);
}

// A length shorter than the text of the style keeps its start, as SQL
// Server does; a length that holds it, no length (30) and MAX leave it.
TEST(ConvertToPostgres, ShortLengthCutsTheText) {
  const CallCase cases[] = {
      {"CONVERT(NVARCHAR(10), d, 120)", "LEFT(TO_CHAR (d, 'YYYY-MM-DD HH24:MI:SS'), 10)", DATA_STRING},
      {"CONVERT(VARCHAR(19), d, 120)", "TO_CHAR (d, 'YYYY-MM-DD HH24:MI:SS')", DATA_STRING},
      {"CONVERT(CHAR(4), d, 112)", "LEFT(TO_CHAR (d, 'YYYYMMDD'), 4)", DATA_STRING},
      {"CONVERT(NCHAR(8), d, 108)", "TO_CHAR (d, 'HH24:MI:SS')", DATA_STRING},
      {"convert(varchar(9), d, 7)", "left(to_char (d, 'Mon dd, yy'), 9)", DATA_STRING},
      {"CONVERT(VARCHAR, d, 126)", "REPLACE(TO_CHAR (d, 'YYYY-MM-DD\"T\"HH24:MI:SS.MS'), '.000', '')", DATA_STRING},
      {"CONVERT(VARCHAR(MAX), d, 121)", "TO_CHAR (d, 'YYYY-MM-DD HH24:MI:SS.MS')", DATA_STRING},
      {"CONVERT(VARCHAR(16), d, 121) + 'x'", "LEFT(TO_CHAR (d, 'YYYY-MM-DD HH24:MI:SS.MS'), 16) || 'x'", DATA_STRING},
  };
  ExpectCalls(cases);
}

// Where no mask can stand, the style is dropped and the value is cast: a
// style without a mask, a style that is no literal, and a value SQL Server
// reads without its style (text or number to text, a date to a date).
TEST(ConvertToPostgres, StyleThatCannotApplyGivesCast) {
  const CallCase cases[] = {
      {"CONVERT(VARCHAR(20), d, 130)", "CAST(d AS VARCHAR(20))", DATA_STRING},
      {"CONVERT(VARCHAR(10), d, @style)", "CAST(d AS VARCHAR(10))", DATA_STRING},
      {"CONVERT(VARCHAR(10), d, 100 + 4)", "CAST(d AS VARCHAR(10))", DATA_STRING},
      {"CONVERT(VARCHAR(10), @s, 120)", "CAST(v_s AS VARCHAR(10))", DATA_STRING},
      {"CONVERT(VARCHAR(10), '2024-01-31', 104)", "CAST('2024-01-31' AS VARCHAR(10))", DATA_STRING},
      {"CONVERT(VARCHAR(10), @n, 1)", "CAST(pellador_fit_text(v_n, 10, 'varchar') AS VARCHAR(10))", DATA_STRING},
      {"CONVERT(DATETIME, s, 109)", "datetime_round(CAST(s AS TIMESTAMP))", DATA_DATETIME},
      // Styles that only write text are not used to read it.
      {"CONVERT(DATETIME, s, 1)", "datetime_round(CAST(s AS TIMESTAMP))", DATA_DATETIME},
      {"CONVERT(DATETIME, s, 100)", "datetime_round(CAST(s AS TIMESTAMP))", DATA_DATETIME},
      // A number is read as days from 1900-01-01.
      {"CONVERT(DATETIME, @n, 104)", "datetime_round(CAST(TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * v_n AS TIMESTAMP))",
       DATA_DATETIME},
      {"CONVERT(DATE, CONVERT(DATETIME, s, 112), 104)",
       "CAST(datetime_round(CAST(TO_TIMESTAMP(s, 'YYYYMMDD HH24:MI:SS.MS') AS TIMESTAMP)) AS DATE)", DATA_DATETIME},
      {"CONVERT(FLOAT, s, 1)", "CAST(s AS DOUBLE PRECISION)", DATA_UNKNOWN},
  };
  ExpectCalls(cases);
}

TEST(ConvertToPostgres, CharacterTypesWithoutStyleGiveCast) {
  const CallCase cases[] = {
      {"CONVERT(VARCHAR(10), n)", "CAST(n AS VARCHAR(10))", DATA_STRING},
      {"CONVERT(NVARCHAR(50), n)", "CAST(n AS VARCHAR(50))", DATA_STRING},
      {"CONVERT(NVARCHAR, n)", "CAST(n AS VARCHAR(30))", DATA_STRING},
      {"CONVERT(CHAR(8), n)", "CAST(n AS CHAR(8))", DATA_STRING},
      {"CONVERT(NCHAR(2), n)", "CAST(n AS CHAR(2))", DATA_STRING},
      {"CONVERT(NVARCHAR(MAX), n)", "CAST(n AS TEXT)", DATA_STRING},
      {"CONVERT([varchar](5), n)", "CAST(n AS varchar(5))", DATA_STRING},
  };
  ExpectCalls(cases);
}

TEST(ConvertToPostgres, OtherTypesGiveCast) {
  const CallCase cases[] = {
      {"CONVERT(INTEGER, @s)", "CAST(blank_as(v_s, '0') AS INTEGER)", DATA_NUMBER},
      {"CONVERT(DECIMAL(10, 2), s)", "CAST(s AS DECIMAL(10, 2))", DATA_UNKNOWN},
      {"CONVERT(BIT, s)", "CAST(s AS BOOLEAN)", DATA_UNKNOWN},
      {"CONVERT(TEXT, s)", "CAST(s AS TEXT)", DATA_UNKNOWN},
      {"CONVERT(IMAGE, s)", "CAST(s AS BYTEA)", DATA_UNKNOWN},
      {"CONVERT(UNIQUEIDENTIFIER, s)", "CAST(upper(CAST(CAST(s AS UUID) AS TEXT)) AS CHAR(36))", DATA_UNKNOWN},
      // SMALLDATETIME rounds to the minute, where TIMESTAMP(0) keeps the second.
      {"CONVERT(SMALLDATETIME, s)", "date_trunc('minute', CAST(s AS TIMESTAMP) + INTERVAL '30.001 second')", DATA_DATETIME},
      {"CONVERT(DATETIME2, s)", "CAST(s AS TIMESTAMP(6))", DATA_DATETIME},
      {"CONVERT(DATE, @s + '01')", "CAST(v_s || '01' AS DATE)", DATA_DATETIME},
      {"CONVERT ( INT , s )", "CAST ( trunc_for_int(s) AS INT )", DATA_NUMBER},
  };
  ExpectCalls(cases);
}

TEST(ConvertToPostgres, DateTypesReadTextWithTheStyle) {
  const CallCase cases[] = {
      {"CONVERT(SMALLDATETIME, @s, 120)",
       "date_trunc('minute', TO_TIMESTAMP(v_s, 'YYYY-MM-DD HH24:MI:SS.MS') + INTERVAL '30.001 second')", DATA_DATETIME},
      {"CONVERT(DATETIME2, s, 126)", "TO_TIMESTAMP(s, 'YYYY-MM-DD\"T\"HH24:MI:SS.US')", DATA_DATETIME},
      {"CONVERT(DATE, s, 23)", "TO_DATE(s, 'YYYY-MM-DD HH24:MI:SS.MS')", DATA_DATETIME},
      {"convert(date, '20240131', 112)", "to_date('20240131', 'YYYYMMDD HH24:MI:SS.MS')", DATA_DATETIME},
      {"CONVERT(DATE, s, 109)", "CAST(s AS DATE)", DATA_DATETIME},
  };
  ExpectCalls(cases);
}

TEST(ConvertToPostgres, InsertedWordsFollowTheNameCase) {
  const CallCase cases[] = {
      {"Convert(VarChar(5), n)", "Cast(n As VarChar(5))", DATA_STRING},
      {"convert(nvarchar(10), d, 120)", "left(to_char (d, 'YYYY-MM-DD HH24:MI:SS'), 10)", DATA_STRING},
      {"Convert(DateTime, s, 104)", "datetime_round(CAST(To_timestamp(s, 'dd.mm.yyyy HH24:MI:SS.MS') AS TIMESTAMP))",
       DATA_DATETIME},
  };
  ExpectCalls(cases);
}

TEST(ConvertToPostgres, NestedCalls) {
  const CallCase cases[] = {
      {"CONVERT(VARCHAR(10), CONVERT(DATETIME, @s, 112), 104)",
       "TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(v_s, 'YYYYMMDD HH24:MI:SS.MS') AS TIMESTAMP)), 'dd.mm.yyyy')", DATA_STRING},
      {"CONVERT(INT, CONVERT(VARCHAR(8), d, 112))", "CAST(TO_CHAR (d, 'YYYYMMDD') AS INT)", DATA_NUMBER},
      {"CONVERT(VARCHAR(20), CAST(@n AS DECIMAL(9, 2)))", "CAST(CAST(v_n AS DECIMAL(9, 2)) AS VARCHAR(20))",
       DATA_STRING},
  };
  ExpectCalls(cases);
}

// Calls cut short are read without harm and left as written.
TEST(ConvertToPostgres, IncompleteCallsStayAsWritten) {
  const ExprCase cases[] = {
      {"", "CONVERT(INT)", "CONVERT(INT)"},
      {"", "CONVERT(VARCHAR(10))", "CONVERT(VARCHAR(10))"},
      {"", "CONVERT()", "CONVERT()"},
  };
  ExpectTranslated(cases);
}

// TRY_CAST, TRY_CONVERT and TRY_PARSE name a type, which must stay a type:
// CAST(try_cast(value, 'type') AS type), the type as text for the support
// function. TINYINT, BIT and UNIQUEIDENTIFIER keep their names there, which
// try_cast checks as SQL Server does. A conversion to text cannot fail and
// is converted as CAST and CONVERT are.
TEST(TryConversionsToPostgres, TypeStaysATypeName) {
  const CallCase cases[] = {
      {"TRY_CAST(@s AS INT)", "CAST(TRY_CAST(v_s, 'INT') AS INT)", DATA_NUMBER},
      {"try_cast(s as decimal(10, 2))", "cast(try_cast(s, 'decimal(10, 2)') as decimal(10, 2))", DATA_UNKNOWN},
      {"TRY_CAST(@s AS DATETIME)", "datetime_round(CAST(TRY_CAST(v_s, 'TIMESTAMP(3)') AS TIMESTAMP(3)))", DATA_DATETIME},
      {"TRY_CAST(@s AS TINYINT)", "CAST(TRY_CAST(v_s, 'TINYINT') AS SMALLINT)", DATA_UNKNOWN},
      {"TRY_CAST(@s AS BIT)", "CAST(TRY_CAST(v_s, 'BIT') AS BOOLEAN)", DATA_UNKNOWN},
      {"TRY_CAST(@s AS UNIQUEIDENTIFIER)", "CAST(TRY_CAST(v_s, 'UNIQUEIDENTIFIER') AS CHAR(36))", DATA_UNKNOWN},
      {"TRY_CAST(@s AS MONEY)", "CAST(TRY_CAST(v_s, 'MONEY') AS NUMERIC(19,4))", DATA_UNKNOWN},
      {"TRY_CONVERT(SMALLMONEY, @s)", "CAST(TRY_CAST(v_s, 'SMALLMONEY') AS NUMERIC(10,4))", DATA_UNKNOWN},
      {"TRY_CAST(@n + 1.5 AS INT)", "CAST(TRY_CAST(v_n + 1.5, 'INT') AS INT)", DATA_NUMBER},
      {"TRY_CAST(@n AS NVARCHAR(10))", "CAST(v_n AS VARCHAR(10))", DATA_STRING},
      {"TRY_CONVERT(INT, @s)", "CAST(TRY_CAST(v_s, 'INT') AS INT)", DATA_NUMBER},
      {"TRY_CONVERT(DATETIME, @s, 103)",
       "datetime_round(CAST(TRY_CAST(v_s, 'TIMESTAMP(3)', 'DD/MM/YYYY HH24:MI:SS.MS') AS TIMESTAMP(3)))",
       DATA_DATETIME},
      {"try_convert(date, s, 112)", "cast(try_cast(s, 'date', 'YYYYMMDD HH24:MI:SS.MS') as date)", DATA_DATETIME},
      // A style that reads no text, or a value already a number, is dropped.
      {"TRY_CONVERT(DATETIME, @s, 1)", "datetime_round(CAST(TRY_CAST(v_s, 'TIMESTAMP(3)') AS TIMESTAMP(3)))", DATA_DATETIME},
      {"TRY_CONVERT(DATETIME, @n, 103)", "datetime_round(CAST(TRY_CAST(v_n, 'TIMESTAMP(3)') AS TIMESTAMP(3)))", DATA_DATETIME},
      {"TRY_CONVERT(VARCHAR(10), d, 103)", "TO_CHAR (d, 'DD/MM/YYYY')", DATA_STRING},
      {"TRY_CONVERT(NVARCHAR(20), @n)", "CAST(v_n AS VARCHAR(20))", DATA_STRING},
      {"TRY_PARSE(@s AS INT)", "CAST(TRY_PARSE(v_s, 'INT') AS INT)", DATA_NUMBER},
      {"TRY_PARSE(@s AS MONEY USING 'en-US')", "CAST(TRY_PARSE(v_s, 'NUMERIC(19,4)', 'en-US') AS NUMERIC(19,4))",
       DATA_UNKNOWN},
      {"TRY_PARSE(s AS DATETIME2 USING @s)", "CAST(TRY_PARSE(s, 'TIMESTAMP(6)', v_s) AS TIMESTAMP(6))", DATA_DATETIME},
      // PARSE takes the same form through parse, which fails where try_parse gives NULL.
      {"PARSE(@s AS DATETIME USING 'en-US')", "CAST(PARSE(v_s, 'TIMESTAMP(3)', 'en-US') AS TIMESTAMP(3))", DATA_DATETIME},
      {"PARSE(REPLACE(@s, '%', '') AS DECIMAL(19,2))",
       "CAST(PARSE(REPLACE(v_s, '%', ''), 'DECIMAL(19,2)') AS DECIMAL(19,2))", DATA_UNKNOWN},
  };
  ExpectCalls(cases);
  ExprRun nested(kDeclarations, "ISNULL(TRY_CAST(@s AS INT), 0) + 1");
  EXPECT_EQ(nested.output(), "COALESCE(CAST(TRY_CAST(v_s, 'INT') AS INT), 0) + 1");
}

TEST(TryConversionsToPostgres, OtherTargetsAndShortCallsKeepTheCall) {
  const ExprCase cases[] = {
      {"", "TRY_CAST(s)", "TRY_CAST(s)"},
      {"", "TRY_CONVERT(INT)", "TRY_CONVERT(INT)"},
      {"", "TRY_PARSE(s)", "TRY_PARSE(s)"},
  };
  ExpectTranslated(cases);
  const TargetCase others[] = {
      {SQL_SQLSERVER, SQL_SQLSERVER, "TRY_CAST(s AS INT)", "TRY_CAST(s AS INT)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "TRY_CONVERT(INT, s)", "TRY_CONVERT(INT, s)"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "TRY_PARSE(s AS INT USING 'en-US')", "TRY_PARSE(s AS INT USING 'en-US')"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "PARSE(s AS INT USING 'en-US')", "PARSE(s AS INT USING 'en-US')"},
  };
  ExpectTranslated(others);
}

// The TRY_ conversions run: NULL where SQL Server's conversion fails and
// PostgreSQL's cast would raise or succeed, SQL Server's value where the two
// casts differ (truncation, blank text, 1900-01-01).
class TryConversionsPg : public testing_pg::PgTest {};

TEST_F(TryConversionsPg, FailuresAreNullAsInSqlServer) {
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"TRY_CONVERT(INT, '42')", "42"},
      {"TRY_CONVERT(INT, ' 42 ')", "42"},
      {"TRY_CONVERT(INT, '4.2') IS NULL", "t"},
      {"TRY_CONVERT(INT, '')", "0"},
      {"TRY_CAST('' AS MONEY)", "0.0000"},
      {"TRY_CONVERT(SMALLMONEY, '  ')", "0.0000"},
      {"TRY_CAST('12.34567' AS MONEY)", "12.3457"},
      {"TRY_CAST('x' AS MONEY) IS NULL", "t"},
      {"TRY_CAST('$1,234.50' AS MONEY)", "1234.5000"},
      {"TRY_CONVERT(SMALLMONEY, ' -£5 ')", "-5.0000"},
      {"TRY_CAST('$x' AS MONEY) IS NULL", "t"},
      {"TRY_CAST('' AS DECIMAL(10, 2)) IS NULL", "t"},
      {"TRY_CONVERT(INT, s) IS NULL", "t"},
      {"TRY_CONVERT(INT, '3000000000') IS NULL", "t"},
      {"TRY_CAST(f AS INT)", "4"},
      {"TRY_CAST(-f AS INT)", "-4"},
      {"TRY_CAST(CAST(f AS FLOAT) AS BIGINT)", "4"},
      {"TRY_CAST('300' AS TINYINT) IS NULL", "t"},
      {"TRY_CAST('255' AS TINYINT)", "255"},
      {"TRY_CAST('1e3' AS DECIMAL(10, 2)) IS NULL", "t"},
      {"TRY_CAST('123.456' AS DECIMAL(10, 2))", "123.46"},
      {"TRY_CAST('12345678901' AS DECIMAL(10, 2)) IS NULL", "t"},
      {"TRY_CAST('1e3' AS FLOAT)", "1000"},
      {"TRY_CAST('NaN' AS FLOAT) IS NULL", "t"},
      {"TRY_CONVERT(DATE, '2024-02-30') IS NULL", "t"},
      {"TRY_CONVERT(DATE, '2024-02-29')", "2024-02-29"},
      {"TRY_CONVERT(DATETIME, '31/01/2024', 103)", "2024-01-31 00:00:00"},
      {"TRY_CONVERT(DATETIME, '31/02/2024', 103) IS NULL", "t"},
      {"TRY_CONVERT(DATE, 'today') IS NULL", "t"},
      {"TRY_CAST('' AS DATETIME)", "1900-01-01 00:00:00"},
      {"TRY_CAST('' AS TIME)", "00:00:00"},
      {"TRY_CAST('<a' AS XML) IS NULL", "t"},
      {"TRY_CAST(d AS DATE)", "2024-01-31"},
      {"TRY_CAST('true' AS BIT)", "t"},
      {"TRY_CAST('2' AS BIT)", "t"},
      {"TRY_CAST('0' AS BIT)", "f"},
      {"TRY_CAST('yes' AS BIT) IS NULL", "t"},
      {"TRY_CAST('6f9619ff-8b86-d011-b42d-00c04fc964ff' AS UNIQUEIDENTIFIER)", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
      {"TRY_CAST('abc' AS UNIQUEIDENTIFIER) IS NULL", "t"},
      {"TRY_CAST(NULL AS INT) IS NULL", "t"},
      {"TRY_CAST(f AS VARCHAR(3))", "4.7"},
      {"TRY_PARSE('1,234' AS INT)", "1234"},
      {"TRY_PARSE('1,234.00' AS INT)", "1234"},
      {"TRY_PARSE('1,234.5' AS INT) IS NULL", "t"},
      {"TRY_PARSE('($1,234.50)' AS MONEY USING 'en-US')", "-1234.5000"},
      {"TRY_PARSE('1,000' AS FLOAT) IS NULL", "t"},
      {"TRY_PARSE('Monday, 13 December 2010' AS DATETIME2 USING 'en-US')", "2010-12-13 00:00:00"},
      {"TRY_PARSE('12/13/2010' AS DATE)", "2010-12-13"},
      {"TRY_PARSE(s AS INT) IS NULL", "t"},
  };
  std::string script = testing_pg::kCheckBodies;
  std::string expected;
  for (const Case& c : cases) {
    ExprCase e{"", c.expression, ""};
    script += "SELECT " + TranslateExpression(e) +
              " FROM (SELECT 'abc'::VARCHAR(10) AS s, 4.7 AS f, TIMESTAMP '2024-01-31 10:00' AS d) AS t;\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
  errors.clear();
  testing_pg::PgServer::Get().RunScript(
      "SELECT " + TranslateExpression({"", "TRY_PARSE('1,5' AS DECIMAL(5, 1) USING 'de-DE')", ""}) + ";\n", &errors);
  EXPECT_NE(errors.find("culture de-DE is not supported"), std::string::npos) << errors;
}

TEST(CastConvertOtherTargets, Oracle) {
  const CallCase cases[] = {
      {"CAST(x AS VARCHAR(20))", "TO_CHAR(x)", DATA_STRING},
      {"CAST(x AS VARCHAR)", "TO_CHAR(x)", DATA_STRING},
      {"CAST('20240131' AS DATE)", "TO_DATE('20240131', 'YYYYMMDD')", DATA_DATETIME},
      {"CAST(x AS DATE)", "CAST(x AS DATE)", DATA_DATETIME},
      {"CONVERT(INTEGER, x)", "TRUNC (x)", DATA_UNKNOWN},
      {"CONVERT(IMAGE, x)", "TO_BLOB (x)", DATA_UNKNOWN},
      {"CONVERT(VARCHAR(10), d, 104)", "TO_CHAR (d, 'dd.mm.yyyy')", DATA_STRING},
      {"CONVERT(VARCHAR(19), d, 120)", "TO_CHAR (d, 120)", DATA_STRING},
      {"CONVERT(NVARCHAR(30), d, 104)", "CONVERT(NVARCHAR(30), d, 104)", DATA_UNKNOWN},
  };
  ExpectCalls(cases, SQL_SQLSERVER, SQL_ORACLE);
}

TEST(CastConvertOtherTargets, MysqlAndSqlServer) {
  struct {
    SqlDialect source, target;
    CallCase c;
  } cases[] = {
      {SQL_SQLSERVER_SIBLING, SQL_MYSQL,
       {"CONVERT(VARCHAR(20), d, 109)", "DATE_FORMAT (d, '%b %d %Y %h:%i:%s:%f%p')", DATA_STRING}},
      {SQL_SQLSERVER_SIBLING, SQL_MYSQL, {"CONVERT(VARCHAR(20), d, 120)", "DATE_FORMAT (d, 120)", DATA_STRING}},
      {SQL_SQLSERVER, SQL_MYSQL, {"CONVERT(VARCHAR(20), d, 112)", "DATE_FORMAT (d, '%Y%m%d')", DATA_STRING}},
      {SQL_SQLSERVER, SQL_MYSQL, {"CONVERT(VARCHAR(10), @s)", "CAST( v_s AS CHAR(10))", DATA_STRING}},
      {SQL_SQLSERVER, SQL_MYSQL, {"CONVERT(DATETIME, s, 101)", "STR_TO_DATE(s, '%m/%d/%Y')", DATA_DATETIME}},
      {SQL_SQLSERVER, SQL_MYSQL, {"CONVERT(DATETIME, s)", "CONVERT(s, DATETIME)", DATA_DATETIME}},
      {SQL_SQLSERVER_SIBLING, SQL_MYSQL, {"CONVERT(DATETIME, s, 104)", "STR_TO_DATE(s, '%d.%m.%Y')", DATA_DATETIME}},
      {SQL_SQLSERVER, SQL_SQLSERVER, {"CONVERT(TEXT, x)", "CONVERT(VARCHAR(max), x)", DATA_UNKNOWN}},
      {SQL_MYSQL, SQL_ORACLE, {"CONVERT(x, CHAR)", "CAST(x AS  CHAR)", DATA_UNKNOWN}},
      {SQL_DIALECT_16, SQL_SQLSERVER, {"CONVERT(x, SQL_TIMESTAMP)", "CAST(x AS  DATETIME2(3))", DATA_UNKNOWN}},
      {SQL_ORACLE, SQL_MYSQL, {"CONVERT(x, utf8)", "CONVERT(x USING utf8)", DATA_UNKNOWN}},
      {SQL_ORACLE, SQL_MYSQL, {"CONVERT(x, utf8, latin1)", "CONVERT(x, utf8, latin1)", DATA_UNKNOWN}},
  };
  for (const auto& c : cases) ExpectCalls(&c.c, &c.c + 1, c.source, c.target);
}
