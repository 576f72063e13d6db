// NEWID, DB_NAME, USER_NAME, ARGN, TSEQUAL, COL_NAME, HASH, IDENTITY and the
// other system and metadata functions, by target.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/pg_load.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::TargetCase;
using testing_sqlparser::TranslateExpression;

// PostgreSQL has no NEWID, DB_NAME, USER_NAME or SUSER_NAME: without an
// argument each becomes its built-in counterpart, NEWID's in SQL Server's
// upper-case text of a GUID.
TEST(SystemFunctions, CallsWithoutArgumentBecomePostgresBuiltins) {
  const ExprCase cases[] = {
      {"", "newid()", "upper(cast(gen_random_uuid() as text))"},
      {"", "NEWID()", "UPPER(CAST(GEN_RANDOM_UUID() AS TEXT))"},
      {"", "NEWID( )", "UPPER(CAST(GEN_RANDOM_UUID( ) AS TEXT))"},
      {"", "DB_NAME()", "CURRENT_DATABASE()"},
      {"", "db_name()", "current_database()"},
      {"", "USER_NAME()", "CURRENT_USER"},
      {"", "user_name()", "current_user"},
      {"", "SUSER_NAME()", "SESSION_USER"},
      {"", "suser_name()", "session_user"},
      {"", "'u: ' + USER_NAME()", "'u: ' || CURRENT_USER"},
      {"", "UPPER(SUSER_NAME())", "UPPER(SESSION_USER)"},
      // With an argument the call keeps its name.
      {"", "DB_NAME(5)", "DB_NAME(5)"},
      {"DECLARE @id INT;", "USER_NAME(@id)", "USER_NAME(v_id)"},
      {"", "SUSER_NAME(1)", "SUSER_NAME(1)"},
      // NEWID loses its argument.
      {"", "NEWID(1)", "NEWID()"},
  };
  ExpectTranslated(cases);
}

// Calls PostgreSQL lacks and no rewrite covers keep their names.
TEST(SystemFunctions, OtherCallsPassThroughForPostgres) {
  const ExprCase cases[] = {
      {"", "SCOPE_IDENTITY()", "SCOPE_IDENTITY()"},
      {"", "HOST_NAME()", "HOST_NAME()"},
      {"DECLARE @id INT;", "OBJECT_NAME(@id)", "OBJECT_NAME(v_id)"},
      {"", "OBJECT_NAME(id, 5)", "OBJECT_NAME(id, 5)"},
      {"", "DB_ID()", "DB_ID()"},
      {"", "HASH(x)", "HASH(x)"},
      {"", "HASH(x, 'sha256')", "HASH(x, 'sha256')"},
      {"", "SYS_GUID()", "SYS_GUID()"},
      {"", "INDEX_NAME(a, b, c)", "INDEX_NAME(a, b, c)"},
      {"", "EXPRTYPE(s, 1)", "EXPRTYPE(s, 1)"},
      {"", "DBINFO('sqlca.sqlerrd1')", "DBINFO('sqlca.sqlerrd1')"},
      {"", "LASTAUTOINC(STATEMENT)", "LASTAUTOINC(STATEMENT)"},
      {"DECLARE @s NVARCHAR(200);", "STRING_ESCAPE(@s, 'json')", "STRING_ESCAPE(v_s, 'json')"},
      {"", "OBJECT_SCHEMA_NAME(OBJECT_ID('t'))", "OBJECT_SCHEMA_NAME(to_regclass('t'))"},
      {"DECLARE @id INT;", "OBJECT_SCHEMA_NAME(@id)", "OBJECT_SCHEMA_NAME(v_id)"},
      // The support file's CHECKSUM and BINARY_CHECKSUM hash text: each
      // argument but a string literal is cast to it.
      {"", "CHECKSUM(a, b)", "CHECKSUM(CAST(a AS TEXT), CAST(b AS TEXT))"},
      {"DECLARE @s NVARCHAR(20);", "binary_checksum(@s, N'x', 1 + 2)",
       "binary_checksum(cast(v_s as text), 'x', cast(1 + 2 as text))"},
      {"", "ABS(CHECKSUM(NEWID())) % 10", "ABS(CHECKSUM(CAST(UPPER(CAST(GEN_RANDOM_UUID() AS TEXT)) AS TEXT))) % 10"},
      {"", "CHECKSUM(-1, NULL)", "CHECKSUM(CAST(-1 AS TEXT), CAST(NULL AS TEXT))"},
      // Over all columns: kept as written (and logged).
      {"", "CHECKSUM(*)", "CHECKSUM(*)"},
  };
  ExpectTranslated(cases);
}

// QUOTENAME builds dynamic SQL: quotename_pg gives PostgreSQL's names and
// literals, whatever the quote.
TEST(SystemFunctions, QuotenameGivesPostgresQuoting) {
  const ExprCase cases[] = {
      {"DECLARE @s NVARCHAR(200);", "QUOTENAME(@s)", "QUOTENAME_PG(v_s)"},
      {"", "QUOTENAME(name, '''')", "QUOTENAME_PG(name, '''')"},
      {"DECLARE @s NVARCHAR(200);", "quotename(@s, ']') + '.' + QuoteName(@s)",
       "quotename_pg(v_s, ']') || '.' || QUOTENAME_PG(v_s)"},
      {"DECLARE @s NVARCHAR(200); DECLARE @t NVARCHAR(200);", "QUOTENAME(@s) + QUOTENAME(@t)",
       "QUOTENAME_PG(v_s) || QUOTENAME_PG(v_t)"},
  };
  ExpectTranslated(cases);
}

// HASHBYTES keeps its name; NVARCHAR text, which SQL Server hashes as UTF-16,
// goes through nvarchar_bytes. Text of a type not known here is hashed as a
// VARCHAR.
TEST(SystemFunctions, HashbytesHashesNvarcharAsUtf16) {
  const char* declarations = "DECLARE @n NVARCHAR(50); DECLARE @v VARCHAR(50); DECLARE @i INT;";
  const ExprCase cases[] = {
      {declarations, "HASHBYTES('SHA2_256', @v)", "HASHBYTES('SHA2_256', v_v)"},
      {declarations, "HASHBYTES('SHA2_256', @n)", "HASHBYTES('SHA2_256', NVARCHAR_BYTES(v_n))"},
      {declarations, "hashbytes('md5', N'abc')", "hashbytes('md5', nvarchar_bytes('abc'))"},
      {declarations, "HASHBYTES('MD5', 'abc')", "HASHBYTES('MD5', 'abc')"},
      {declarations, "HASHBYTES('SHA1', CONVERT(NVARCHAR(20), @i))",
       "HASHBYTES('SHA1', NVARCHAR_BYTES(CAST(v_i AS VARCHAR(20))))"},
      {declarations, "HASHBYTES('SHA1', CAST(@i AS NCHAR(10)))",
       "HASHBYTES('SHA1', NVARCHAR_BYTES(CAST(pellador_fit_text(v_i, 10, 'nchar') AS CHAR(10))))"},
      {declarations, "HASHBYTES('SHA1', CAST(@i AS VARCHAR(10)))",
       "HASHBYTES('SHA1', CAST(pellador_fit_text(v_i, 10, 'varchar') AS VARCHAR(10)))"},
      {declarations, "HASHBYTES('SHA1', CAST(@n AS VARCHAR(10)) + @v)",
       "HASHBYTES('SHA1', CAST(v_n AS VARCHAR(10)) || v_v)"},
      {declarations, "HASHBYTES('SHA1', col)", "HASHBYTES('SHA1', col)"},
      // A "+" with one NVARCHAR term is NVARCHAR, wherever the term stands.
      {declarations, "HASHBYTES('SHA2_256', @n + @v)", "HASHBYTES('SHA2_256', NVARCHAR_BYTES(v_n || v_v))"},
      {declarations, "HASHBYTES('SHA2_256', @v + N'x')", "HASHBYTES('SHA2_256', NVARCHAR_BYTES(v_v || 'x'))"},
      {declarations, "HASHBYTES('MD5', LEFT(@v, 2) + CAST(@v AS NVARCHAR(5)) + 'y')",
       "HASHBYTES('MD5', NVARCHAR_BYTES(LEFT(v_v, 2) || CAST(v_v AS VARCHAR(5)) || 'y'))"},
      {declarations, "HASHBYTES('MD5', @v + 'x' + LEFT(@v, 1))", "HASHBYTES('MD5', v_v || 'x' || LEFT(v_v, 1))"},
  };
  ExpectTranslated(cases);
  const TargetCase others[] = {
      {SQL_SQLSERVER, SQL_SQLSERVER, "HASHBYTES('MD5', N'abc')", "HASHBYTES('MD5', N'abc')"},
  };
  ExpectTranslated(others);
}

TEST(SystemFunctions, ArgnTsequalAndDroppedArguments) {
  const ExprCase cases[] = {
      {"", "ARGN(2, 'a', 'b', 'c')", "CASE WHEN 2 = 1 THEN 'a' WHEN 2 = 2 THEN 'b' WHEN 2 = 3 THEN 'c' END"},
      {"DECLARE @i INT;", "ARGN(@i + 1, x)", "CASE WHEN v_i + 1 = 1 THEN x END"},
      {"", "argn(i, a, b)", "case when i = 1 then a when i = 2 then b end"},
      {"", "TSEQUAL(a, b)", "a = b"},
      {"DECLARE @a INT;", "TSEQUAL(@a, ts) AND x = 1", "v_a = ts AND x = 1"},
      {"", "COL_NAME(t, c, d)", "COL_NAME(t, c)"},
      {"", "COL_NAME(t, c)", "COL_NAME(t, c)"},
      {"", "INDEX_COL(t, i, k, u)", "INDEX_COL(t, i, k)"},
      {"", "INDEX_COL(t, i, k, DB_ID('x'))", "INDEX_COL(t, i, k)"},
      {"", "COL_NAME(t, c, DB_ID('x')) + 'z'", "COL_NAME(t, c) || 'z'"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// Handlers that give up leave the tokens for the pass-through (names A to R)
// or the expression translator.
TEST(SystemFunctions, MalformedCallsKeepTheirTokens) {
  const ExprCase cases[] = {
      {"", "ARGN(2)", "ARGN(2)"},
      {"", "HOST_ID(x)", "HOST_ID(x)"},
      {"", "HOST_NAME(x)", "HOST_NAME(x)"},
      {"", "COL_NAME(t)", "COL_NAME(t)"},
      {"", "TSEQUAL(a)", "TSEQUAL(a)"},
  };
  ExpectTranslated(cases);
}

TEST(SystemFunctions, OtherTargets) {
  const TargetCase cases[] = {
      {SQL_SQLSERVER, "HASH(x, 'sha256')", "HASHBYTES('sha2_256', x)"},
      {SQL_SQLSERVER, "HASH(x)", "HASHBYTES('MD5', x)"},
      {SQL_SQLSERVER, "HASH(x, 'SHA256')", "HASHBYTES('SHA2_256', x)"},
      {SQL_SQLSERVER, "HASH(x, 'md5')", "HASHBYTES('md5', x)"},
      {SQL_ORACLE, "HASH(x)", "DBMS_CRYPTO.HASH(UTL_RAW.CAST_TO_RAW(x), 2)"},
      {SQL_ORACLE, "HASH(x, 'SHA1')", "DBMS_CRYPTO.HASH(UTL_RAW.CAST_TO_RAW(x), 3)"},
      {SQL_MYSQL, "HASH(x, 'SHA1')", "SHA1(x)"},
      {SQL_MYSQL, "HASH(x)", "MD5(x)"},
      {SQL_ORACLE, "NEWID()", "SYS_GUID()"},
      {SQL_MYSQL, "NEWID(1)", "UUID()"},
      {SQL_SQLSERVER_SIBLING, "NEWID(1)", "NEWID(1)"},
      {SQL_ORACLE, "DB_NAME()", "SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA')"},
      {SQL_MYSQL, "DB_NAME()", "DATABASE()"},
      {SQL_ORACLE, "USER_NAME()", "SYS_CONTEXT('USERENV', 'OS_USER')"},
      {SQL_ORACLE, "USER_NAME(1)", "USER_NAME(1)"},
      {SQL_MYSQL, "SUSER_NAME()", "CURRENT_USER()"},
      {SQL_MYSQL, "SCOPE_IDENTITY()", "LAST_INSERT_ID()"},
      {SQL_MYSQL, "HOST_NAME()", "@@HOSTNAME"},
      {SQL_MYSQL, "SYS_GUID()", "REPLACE(UUID(), '-', '')"},
      {SQL_ORACLE, "USER_ID()", "UID"},
      {SQL_SQLSERVER, "INSTANCE_NAME()", "@@SERVICENAME"},
      {SQL_SQLSERVER, "NEXT_IDENTITY(t)", "IDENT_CURRENT(t) + IDENT_INCR(t)"},
      {SQL_SQLSERVER, "LASTAUTOINC(CONNECTION)", "@@IDENTITY"},
      {SQL_SQLSERVER, "LASTAUTOINC(STATEMENT)", "SCOPE_IDENTITY()"},
      {SQL_SQLSERVER, "OBJECT_OWNER_ID(id)", "OBJECTPROPERTY(id, 'OWNERID')"},
      {SQL_ORACLE, "PASSWORD_RANDOM()", "DBMS_RANDOM.STRING('P', 6)"},
      {SQL_ORACLE, "CURSOR_ROWCOUNT(c1)", "c1%ROWCOUNT"},
      {SQL_ORACLE, "ARGN(i, a)", "CASE WHEN i = 1 THEN a END"},
      {SQL_DIALECT_9, "ARGN(i, a)", "ARGN(i, a)"},
      {SQL_SQLSERVER_SIBLING, "TSEQUAL(a, b)", "TSEQUAL(a, b)"},
      {SQL_SQLSERVER_SIBLING, "COL_NAME(t, c, d)", "COL_NAME(t, c, d)"},
      {SQL_ORACLE, "IDENTITY(int, 1, 1)", "ROWNUM"},
      {SQL_SQLSERVER, "IDENTITY(int, 1, 1)", "ROW_NUMBER() OVER(ORDER BY (SELECT 1))"},
      {SQL_SQLSERVER, "DBINFO('sqlca.sqlerrd2')", "@@ROWCOUNT"},
      {SQL_ORACLE, "DBINFO(\"sqlca.sqlerrd1\")", "_seq.CURRVAL"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

// IDENTITY(type, seed, step) numbers the rows from the seed by the step, in
// the type converted; it is read whole: the ")" is not left to the query,
// which goes on to its next column and INTO.
TEST(SystemFunctions, IdentityIsReadWhole) {
  const ExprCase cases[] = {
      {"", "IDENTITY(int, 1, 1)", "CAST(1 + (ROW_NUMBER() OVER () - 1) * 1 AS int)"},
      {"", "IDENTITY(int)", "CAST(ROW_NUMBER() OVER () AS int)"},
      {"", "identity(tinyint, 10, 5)", "cast(10 + (row_number() over () - 1) * 5 as smallint)"},
      {"", "IDENTITY(int,-5000,1)", "CAST(-5000 + (ROW_NUMBER() OVER () - 1) * 1 AS int)"},
      {"", "IDENTITY(numeric(10, 0), 100, -10)", "CAST(100 + (ROW_NUMBER() OVER () - 1) * -10 AS numeric(10, 0))"},
      {"", "IDENTITY(bigint, 100, 10) + 1", "CAST(100 + (ROW_NUMBER() OVER () - 1) * 10 AS bigint) + 1"},
      // A seed without its step is no T-SQL form: left as written.
      {"", "IDENTITY(int, 1)", "IDENTITY(int, 1)"},
  };
  ExpectTranslated(cases);

  // The query is translated as it is with a plain column in its place; the
  // column of the table it creates then becomes an identity.
  const std::string head = "CREATE PROCEDURE p AS\nBEGIN\n  SELECT TOP 10 ";
  const std::string tail = " AS id, name INTO #t FROM items\nEND";
  std::string with_identity = ConvertRoutine(head + "IDENTITY(int,-5000,1)" + tail);
  std::string expected = ConvertRoutine(head + "c" + tail);
  size_t at = expected.find(" c AS id");
  ASSERT_NE(at, std::string::npos) << expected;
  expected.replace(at + 1, 1, "CAST(-5000 + (ROW_NUMBER() OVER () - 1) * 1 AS int)");
  const std::string created = "FROM items LIMIT 10;\n";
  size_t end = expected.find(created);
  ASSERT_NE(end, std::string::npos) << expected;
  expected.insert(end + created.size(),
                  "  ALTER TABLE \"#t\" ALTER COLUMN id SET NOT NULL, ALTER COLUMN id ADD GENERATED BY DEFAULT AS "
                  "IDENTITY (START WITH -5000 INCREMENT BY 1 MINVALUE -5000);\n"
                  "  PERFORM setval(pg_get_serial_sequence('\"#t\"', 'id'), max(id)) FROM \"#t\";\n");
  EXPECT_EQ(with_identity, expected);
}

#ifdef PELLADOR_DATEDIFF_SQL
class SupportFunctionsPg : public testing_pg::PgTest {};

// The support file's functions for the names the conversion keeps give SQL
// Server's results; the file loads again over the copy the server holds,
// also from a psql whose client encoding is a Windows console's: the file
// says it is UTF-8.
TEST_F(SupportFunctionsPg, KeptNamesGiveSqlServerResults) {
  std::ifstream in(PELLADOR_DATEDIFF_SQL, std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  ASSERT_FALSE(file.str().empty()) << PELLADOR_DATEDIFF_SQL;
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"isnumeric('12')", "1"},
      {"isnumeric(' -1.5e3 ')", "1"},
      {"isnumeric('$1,000')", "1"},
      {"isnumeric('€1')", "1"},
      {"isnumeric('.')", "1"},
      {"isnumeric('1.2.3')", "0"},
      {"isnumeric('')", "0"},
      {"isnumeric(NULL)", "0"},
      {"isdate('2024-02-29')", "1"},
      {"isdate('2023-02-29')", "0"},
      {"isdate('1752-12-31')", "0"},
      {"isdate('20240131 10:30')", "1"},
      {"isdate('23:59:59')", "1"},
      {"isdate('now')", "0"},
      {"isdate(NULL)", "0"},
      {"soundex('Robert') || soundex('Rupert')", "R163R163"},
      {"soundex('Ashcraft')", "A261"},
      {"soundex('Tymczak')", "T522"},
      {"soundex('Pfister')", "P236"},
      {"soundex('Lee')", "L000"},
      {"unicode('Ωx')", "937"},
      {"unicode('') IS NULL", "t"},
      {"patindex('%ter%', 'interesting')", "3"},
      {"patindex('%[0-9]%', 'abc1')", "4"},
      {"patindex('%[^a-c]%', 'abcd')", "4"},
      {"patindex('abc%', 'xabc')", "0"},
      {"patindex('abc', 'abc')", "1"},
      {"patindex('%a_c', 'xxabc')", "3"},
      {"patindex('%(%', 'f(x)')", "2"},
      {"patindex('%z%', 'abc')", "0"},
      {"patindex('%a%', NULL) IS NULL", "t"},
      {"'[' || str(2.5) || ']'", "[         3]"},
      {"'[' || str(-1.5, 5) || ']'", "[   -2]"},
      {"str(123.45, 7, 1)", "  123.5"},
      {"str(123.45, 5, 2)", "123.5"},
      {"str(12345, 3)", "***"},
      {"str(1, 0) IS NULL", "t"},
      // CAST and CONVERT of a FLOAT to text: six digits, scientific past them.
      {"float_text(1234567.89) || ' ' || float_text(0.000012345) || ' ' || float_text(123456)",
       "1.23457e+006 1.2345e-005 123456"},
      {"float_text(0.0001) || ' ' || float_text(-2.5) || ' ' || float_text(0) || ' ' || float_text(999999.6)",
       "0.0001 -2.5 0 1e+006"},
      {"float_text(1e308) || ' ' || float_text(0.1::real) || ' ' || float_text(-0.00012345678)",
       "1e+308 0.1 -0.000123457"},
      {"float_text(1234567.89, 1) || ' ' || float_text(-1.5e-7, 1) || ' ' || float_text(0, 1)",
       "1.2345679e+006 -1.5000000e-007 0.0000000e+000"},
      {"float_text(1234567.89, 2) || ' ' || float_text(12.5, 2)", "1.234567890000000e+006 1.250000000000000e+001"},
      {"float_text(1234567.89, 3) || ' ' || float_text(0.1, 3) || ' ' || float_text(100, 3)",
       "1234567.8899999999 0.10000000000000001 100"},
      {"float_text(NULL) IS NULL", "t"},
      {"rand(7) = rand(7) AND rand(7) <> rand(8)", "t"},
      {"(SELECT rand(3) < 1 AND rand(3) >= 0)", "t"},
      {"db_name(db_id()) = current_database()", "t"},
      {"db_id('no_such_database') IS NULL", "t"},
      {"user_name(user_id()) = current_user", "t"},
      {"suser_name(suser_id()) = session_user", "t"},
      {"user_id('no_such_role') IS NULL", "t"},
      {"object_id('no_such_table') IS NULL", "t"},
      {"object_name(object_id('pg_class'))", "pg_class"},
      {"object_name(object_id('now'))", "now"},
      {"col_name(object_id('pg_class'), 2)", "relname"},
      {"col_length('pg_class', 'relpages')", "4"},
      {"col_length('pg_class', 'no_such_column') IS NULL", "t"},
      {"index_col('pg_class', 1, 1)", "oid"},
      {"host_name() <> ''", "t"},
      {"host_id() = pg_backend_pid()::text", "t"},
      {"switchoffset(TIMESTAMPTZ '2024-01-31 23:30+00', '+05:00') = TIMESTAMPTZ '2024-01-31 23:30+00'", "t"},
      // The local time at the offset; a time without a zone is taken at +00:00.
      {"switchoffset_local(TIMESTAMPTZ '2024-01-31 23:30+00', '+05:30')", "2024-02-01 05:00:00"},
      {"switchoffset_local(TIMESTAMP '2024-01-31 23:30', '-08:00')", "2024-01-31 15:30:00"},
      // DATETIME's steps of 1/300 second, written to the millisecond.
      {"datetime_round('2024-01-31 23:59:59.999')", "2024-02-01 00:00:00"},
      {"datetime_round('2024-01-05 10:00:00.001') || ' ' || datetime_round('2024-01-05 10:00:00.002') || ' ' || "
       "datetime_round('2024-01-05 10:00:00.005') || ' ' || datetime_round('2024-01-05 10:00:00.009')",
       "2024-01-05 10:00:00 2024-01-05 10:00:00.003 2024-01-05 10:00:00.007 2024-01-05 10:00:00.01"},
      {"datetime_round(NULL) IS NULL", "t"},
      // like_pattern reads a LIKE pattern built at run time as SIMILAR TO
      // reads it: classes kept, SIMILAR TO's operators, a backslash and a "["
      // that opens no class plain, the character after the ESCAPE plain (a
      // letter or digit too, which a backslash would make a class of).
      {"'a(b)' SIMILAR TO like_pattern('a(b)') AND 'ab' NOT SIMILAR TO like_pattern('a(b)')", "t"},
      {"'a|b' SIMILAR TO like_pattern('a|b') AND 'a' NOT SIMILAR TO like_pattern('a|b')", "t"},
      {"'a\\b' SIMILAR TO like_pattern('a\\b') AND 'x\\' SIMILAR TO like_pattern('x[\\]')", "t"},
      {"'a[b' SIMILAR TO like_pattern('a[b') AND 'a[' SIMILAR TO like_pattern('a[[]')", "t"},
      {"'a]' SIMILAR TO like_pattern('a[]]') AND 'a.c' SIMILAR TO like_pattern('a.c')", "t"},
      {"'abc' SIMILAR TO like_pattern('a.c')", "f"},
      {"'B7' SIMILAR TO like_pattern('[A-C][^a-z]') AND 'b7' NOT SIMILAR TO like_pattern('[A-C][^a-z]')", "t"},
      {"'10%' SIMILAR TO like_pattern('10!%', '!') AND '100' NOT SIMILAR TO like_pattern('10!%', '!')", "t"},
      {"'a1' SIMILAR TO like_pattern('a!1', '!') AND 'a_' SIMILAR TO like_pattern('a!_', '!')", "t"},
      {"'a!' SIMILAR TO like_pattern('a!', '!') AND 'a%' SIMILAR TO like_pattern('a\\%', '\\')", "t"},
      {"like_pattern(NULL) IS NULL AND like_pattern('%', '') = '%'", "t"},
      // PARSENAME's parts; DATETRUNC's edges.
      {"parsename('[a.b].c', 2) || '|' || parsename('\"q\"\"x\"', 1) || '|' || parsename('s..t', 3)", "a.b|q\"x|s"},
      {"parsename('s..t', 2) IS NULL AND parsename('a.b.c.d.e', 1) IS NULL AND parsename('[a', 1) IS NULL", "t"},
      {"parsename('a', 0) IS NULL AND parsename('a', 5) IS NULL AND parsename(NULL, 1) IS NULL", "t"},
      {"datetrunc('dd', TIMESTAMP '2024-01-02 10:11:12') || '|' || datetrunc('wk', DATE '2024-01-06')",
       "2024-01-02 00:00:00|2023-12-31"},
      {"datetrunc('mcs', TIME '10:11:12.345678') || '|' || datetrunc('mi', TIME '10:11:12')", "10:11:12.345678|10:11:00"},
      {"datetrunc('yy', NULL::date) IS NULL AND timefromparts(1, 2, 3, NULL, 1) IS NULL", "t"},
      {"datetrunc('week', DATE '2024-05-12', 1) || '|' || datetrunc('wk', DATE '2024-05-14', 3)", "2024-05-06|2024-05-08"},
      // Outside a CATCH part no error is kept.
      {"error_number() IS NULL AND error_message() IS NULL AND error_line() IS NULL", "t"},
      // SQL Server's number, severity and batch end of a system error; one
      // SQLSTATE may be two errors, which the message tells apart.
      {"error_number_of('22P02', NULL, 'invalid input syntax for type numeric: \"x\"') || ' ' || "
       "error_number_of('22P02', NULL, 'invalid input syntax for type integer: \"x\"')",
       "8114 245"},
      {"error_number_of('23505') || ' ' || error_severity_of('23505') || ' ' || error_number_of('40P01') || ' ' || "
       "error_severity_of('40P01') || ' ' || error_number_of('42501') || ' ' || error_severity_of('42501')",
       "2627 14 1205 13 229 14"},
      {"error_number_of('0A000', NULL, 'cannot truncate a table referenced in a foreign key constraint') || ' ' || "
       "error_number_of('0A000', NULL, 'other') || ' ' || error_severity_of('P0001', 'T-SQL error 50001, state 2')",
       "4712 50000 16"},
      {"error_ends_batch('22P02') AND error_ends_batch('40P01') AND NOT error_ends_batch('22012') AND "
       "NOT error_ends_batch('P0001') AND NOT error_ends_batch('XX999')",
       "t"},
      // A routine without its T-SQL lines: its PostgreSQL name and body
      // line, two digits and more; a SQL function in the context is passed over.
      {"error_line_of('PL/pgSQL function no_such_routine(integer) line 28 at assignment')", "28"},
      {"error_procedure_of(E'SQL function \"left_checked\" statement 1\\nPL/pgSQL function no_such_routine(integer) "
       "line 3 at SQL statement')",
       "no_such_routine"},
      {"error_procedure_of(NULL, 'p') || ' ' || COALESCE(error_line_of(NULL)::TEXT, 'null')", "p null"},
  };
  std::string script = "SET client_encoding = 'WIN1252';\n" + file.str() + "\n";
  std::string expected;
  for (const Case& c : cases) {
    script += std::string("SELECT ") + c.call + ";\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

// decimal_quotient cuts a quotient toward zero at the scale given, or rounds
// it half away from zero, exactly at any size; a zero divisor is an error.
TEST_F(SupportFunctionsPg, DecimalQuotientKeepsTheScaleGiven) {
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"decimal_quotient(1 * 100.0, 3, 12)", "33.333333333333"},
      {"decimal_quotient(2, 3, 6)", "0.666666"},
      {"decimal_quotient(-2, 3, 6)", "-0.666666"},
      {"decimal_quotient(2, 3, 6, TRUE)", "0.666667"},
      {"decimal_quotient(-2, 3, 6, TRUE)", "-0.666667"},
      {"decimal_quotient(1.00, 8, 13)", "0.1250000000000"},
      {"decimal_quotient(2000000000.0, 3, 12)", "666666666.666666666666"},
      {"decimal_quotient(40.0000, 3, 4)", "13.3333"},
      {"decimal_quotient(NULL, 3, 4) IS NULL", "t"},
  };
  std::string script, expected;
  for (const Case& c : cases) {
    script += std::string("SELECT ") + c.call + ";\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
  EXPECT_NE(testing_pg::ScriptErrors("SELECT decimal_quotient(1.0, 0, 6);").find("division by zero"), std::string::npos);
}

// money_from_text reads text as SQL Server reads it into MONEY: blanks, a
// currency sign before or after the minus and commas let through, blank
// text 0; other text is an error.
TEST_F(SupportFunctionsPg, MoneyFromTextReadsCurrencySigns) {
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"money_from_text('$123.123')::numeric(19,4)", "123.1230"},
      {"money_from_text(' €1,234.5 ')", "1234.5"},
      {"money_from_text('-$7')", "-7"},
      {"money_from_text('$-7')", "-7"},
      {"money_from_text('£ 3')", "3"},
      {"money_from_text('12')", "12"},
      {"money_from_text('  ')", "0"},
      {"money_from_text(NULL) IS NULL", "t"},
  };
  std::string script, expected;
  for (const Case& c : cases) {
    script += std::string("SELECT ") + c.call + ";\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
  EXPECT_NE(testing_pg::ScriptErrors("SELECT money_from_text('12 USD');").find("invalid input syntax"), std::string::npos);
}

// pellador_bytes_fit cuts bytes to a size and pads a BINARY's with zero
// bytes, text as code page 1252; pellador_bytes_int reads a value's last
// bytes as a signed big-endian number (one byte unsigned), fewer as though
// zero bytes stood before them.
TEST_F(SupportFunctionsPg, BinaryValuesTakeSqlServersBytes) {
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"pellador_bytes_fit('ab', 4, TRUE)", "\\x61620000"},
      {"pellador_bytes_fit('€b', 1, FALSE)", "\\x80"},
      {"pellador_bytes_fit('\\x010203'::bytea, 2, TRUE)", "\\x0102"},
      {"pellador_bytes_fit('\\x01'::bytea, 3, FALSE)", "\\x01"},
      {"pellador_bytes_fit('ab', NULL, FALSE)", "\\x6162"},
      {"pellador_bytes_fit(NULL::text, 4, TRUE) IS NULL", "t"},
      {"pellador_bytes_int('\\x0000000a'::bytea, 4)", "10"},
      {"pellador_bytes_int('\\x0a'::bytea, 4)", "10"},
      {"pellador_bytes_int('\\x0000000afffffffe'::bytea, 4)", "-2"},
      {"pellador_bytes_int('\\x0000000afffffffe'::bytea, 8)", "47244640254"},
      {"pellador_bytes_int('\\x8000000000000000'::bytea, 8)", "-9223372036854775808"},
      {"pellador_bytes_int('\\xfffe'::bytea, 2)", "-2"},
      {"pellador_bytes_int('\\x01ff'::bytea, 1)", "255"},
  };
  std::string script, expected;
  for (const Case& c : cases) {
    script += std::string("SELECT ") + c.call + ";\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

// QUOTENAME doubles the closing quote and is NULL past 128 characters;
// STRING_ESCAPE escapes / and control characters as SQL Server does;
// OBJECT_SCHEMA_NAME names the schema of a table or a routine.
TEST_F(SupportFunctionsPg, NamesTextAndSchemas) {
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"quotename('a]b')", "[a]]b]"},
      {"quotename('a[b', ']')", "[a[b]"},
      {R"(quotename('say "hi"', '"'))", R"("say ""hi""")"},
      {"quotename('it''s', '''')", "'it''s'"},
      {"quotename('f(x)', '(')", "(f(x)))"},
      {"quotename('a>b', '<')", "<a>>b>"},
      {"quotename('a}b', '}')", "{a}}b}"},
      {"quotename('a`b', '`')", "`a``b`"},
      {"quotename('a', 'x') IS NULL", "t"},
      {"length(quotename(repeat(']', 128)))", "258"},
      {"quotename(repeat('x', 129)) IS NULL", "t"},
      {"quotename(NULL) IS NULL", "t"},
      // As converted calls take it: PostgreSQL's quoting.
      {R"(quotename_pg('OrderDate') || quotename_pg('a_1$', '"') || quotename_pg('limit', ']'))", R"(orderdate"a_1$""limit")"},
      {R"(quotename_pg('Order Date') || quotename_pg('a"b', '['))", R"("Order Date""a""b")"},
      {"quotename_pg('O''Brien', '''')", "'O''Brien'"},
      {"quotename_pg('a}b', '}')", "{a}}b}"},
      {"quotename_pg(repeat('x', 129)) IS NULL AND quotename_pg(NULL, '''') IS NULL", "t"},
      {"quotename_pg('a', 'x') IS NULL AND quotename_pg('a', NULL) IS NULL", "t"},
      {R"(length(quotename_pg(repeat('"', 128))))", "258"},
      {R"(string_escape('a"b\c/d', 'json'))", R"(a\"b\\c\/d)"},
      {R"(string_escape(E'x\ty\nz\r\b\f' || chr(1) || chr(31), 'JSON'))", R"(x\ty\nz\r\b\f\u0001\u001f)"},
      {"string_escape(NULL, 'json') IS NULL", "t"},
      {"object_schema_name(object_id('pg_class'))", "pg_catalog"},
      {"object_schema_name(object_id('support_schema.t'))", "support_schema"},
      {"object_schema_name(to_regclass('support_schema.t'))", "support_schema"},
      {"object_schema_name(object_id('support_schema_f'))", "public"},
      {"object_name(to_regclass('support_schema.t'))", "t"},
      {"object_schema_name(-1) IS NULL", "t"},
  };
  std::string script =
      "SET client_min_messages = warning;\n"
      "CREATE SCHEMA IF NOT EXISTS support_schema;\n"
      "CREATE TABLE IF NOT EXISTS support_schema.t (id INT);\n"
      "CREATE OR REPLACE FUNCTION support_schema_f() RETURNS INT LANGUAGE sql AS 'SELECT 1';\n";
  std::string expected;
  for (const Case& c : cases) {
    script += std::string("SELECT ") + c.call + ";\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
  errors.clear();
  testing_pg::PgServer::Get().RunScript("SELECT string_escape('x', 'xml');\n", &errors);
  EXPECT_NE(errors.find("only json"), std::string::npos) << errors;
}

// STRING_SPLIT takes a one-character separator and an enable_ordinal of 0
// or 1, as SQL Server's parameters do; anything else is an error, never rows.
TEST_F(SupportFunctionsPg, StringSplitRefusesWhatSqlServerRefuses) {
  struct Case {
    const char* call;
    const char* message;
  } cases[] = {
      {"SELECT * FROM string_split('a,b', ',,');", "of type 'nchar(1)/nvarchar(1)'"},
      {"SELECT * FROM string_split('a,b', '');", "of type 'nchar(1)/nvarchar(1)'"},
      {"SELECT * FROM string_split('a,b', NULL);", "of type 'nchar(1)/nvarchar(1)'"},
      {"SELECT * FROM string_split('a,b', ',', 2);", "Invalid parameter value for enable_ordinal: 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_NE(testing_pg::ScriptErrors(c.call).find(c.message), std::string::npos);
  }
}

// DATETIME2FROMPARTS, TIMEFROMPARTS, DATETRUNC and PARSE refuse what SQL
// Server refuses, with its message.
TEST_F(SupportFunctionsPg, PartsAndParseRefuseWhatSqlServerRefuses) {
  struct Case {
    const char* call;
    const char* message;
  } cases[] = {
      {"SELECT datetime2fromparts(2023, 2, 29, 0, 0, 0, 0, 0);", "Cannot construct data type datetime2"},
      {"SELECT datetime2fromparts(2024, 1, 1, 24, 0, 0, 0, 0);", "Cannot construct data type datetime2"},
      {"SELECT datetime2fromparts(2024, 1, 1, 0, 0, 0, 10, 1);", "Cannot construct data type datetime2"},
      {"SELECT timefromparts(9, 0, 0, 0, 8);", "the precision argument is not valid"},
      {"SELECT timefromparts(9, 0, 0, 0, NULL);", "the precision argument is not valid"},
      {"SELECT timefromparts(9, 60, 0, 0, 0);", "Cannot construct data type time"},
      {"SELECT datetrunc('weekday', TIMESTAMP '2024-01-02');", "The datepart weekday is not supported"},
      {"SELECT datetrunc('hour', DATE '2024-01-02');", "for data type date"},
      {"SELECT datetrunc('month', TIME '10:00');", "for data type time"},
      {"SELECT parse('12x', 'integer');", "Error converting string value '12x' into data type integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_NE(testing_pg::ScriptErrors(c.call).find(c.message), std::string::npos);
  }
}

// HASHBYTES gives SQL Server's digests: VARCHAR text as code page 1252
// bytes (not UTF-8), NVARCHAR text through nvarchar_bytes as UTF-16; SHA-1,
// which PostgreSQL's core lacks, over one and two blocks.
TEST_F(SupportFunctionsPg, HashbytesDigestsTheBytesSqlServerHashes) {
  struct Case {
    const char* call;
    const char* result;
  } cases[] = {
      {"hashbytes('MD5', 'abc')", "900150983cd24fb0d6963f7d28e17f72"},
      {"hashbytes('md5', nvarchar_bytes('abc'))", "ce1473cf80c6b3fda8e3dfc006adc315"},
      {"hashbytes('MD5', 'é')", "3406877694691ddd1dfb0aca54681407"},
      {"hashbytes('MD5', '€')", "8d39dd7eef115ea6975446ef4082951f"},
      // Outside code page 1252: the UTF-8 bytes.
      {"hashbytes('MD5', 'Ω')", "66118552832dc1b8223d8b3abd7bf821"},
      {"hashbytes('SHA1', '')", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"hashbytes('SHA', 'abc')", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"hashbytes('SHA1', repeat('a', 55))", "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
      {"hashbytes('SHA1', 'abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq')",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"hashbytes('SHA1', repeat('a', 64))", "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
      {"hashbytes('SHA1', nvarchar_bytes('Ω😀'))", "ed801ca25779938d15352cb492c344d255dce586"},
      {"hashbytes('SHA2_256', 'abc')", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"hashbytes('sha2_256', nvarchar_bytes('pässword'))",
       "906ebbec35d7aba42e51fd22d5f08d21499371893451c186dc153594e1250e2e"},
      {"hashbytes('SHA2_512', 'abc')",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
       "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
      {"nvarchar_bytes('aΩ😀')", "6100a9033dd800de"},
      {"nvarchar_bytes('')", ""},
  };
  std::string script;
  std::string expected;
  for (const Case& c : cases) {
    script += std::string("SELECT encode(") + c.call + ", 'hex');\n";
    expected += std::string(c.result) + "\n";
  }
  script += "SELECT hashbytes('SHA2_384', 'abc') IS NULL, hashbytes('MD5', NULL::text) IS NULL;\n";
  expected += "t|t\n";
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

// SCOPE_IDENTITY is NULL before the session takes a sequence value, then
// the value an identity insert took.
TEST_F(SupportFunctionsPg, ScopeIdentityFollowsTheLastInsert) {
  const std::string script =
      "SELECT scope_identity() IS NULL;\n"
      "CREATE TEMPORARY TABLE support_ids (id INT GENERATED BY DEFAULT AS IDENTITY, note TEXT);\n"
      "INSERT INTO support_ids (note) VALUES ('a'), ('b');\n"
      "SELECT scope_identity();\n";
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), "t\n2\n") << script;
  EXPECT_EQ(errors, "") << script;
}

// inserted_identity(table) is the value the session last took for that
// table's identity, whatever other tables took since; NULL for a table the
// session has not inserted into, one without identity and a name of none.
// session_identity() follows every table.
TEST_F(SupportFunctionsPg, InsertedIdentityFollowsItsOwnTable) {
  const std::string script =
      "CREATE TEMPORARY TABLE \"#ids\" (id INT GENERATED BY DEFAULT AS IDENTITY (START WITH 10 INCREMENT BY 5), n INT);\n"
      "CREATE TEMPORARY TABLE other_ids (n INT, id BIGINT GENERATED BY DEFAULT AS IDENTITY (START WITH 100));\n"
      "CREATE TEMPORARY TABLE no_ids (n INT);\n"
      "SELECT inserted_identity('\"#ids\"') IS NULL, inserted_identity('no_ids') IS NULL,\n"
      "       inserted_identity('missing_table') IS NULL, inserted_identity('not a name!') IS NULL;\n"
      "INSERT INTO \"#ids\" (n) VALUES (1), (2);\n"
      "INSERT INTO other_ids (n) VALUES (1);\n"
      "SELECT inserted_identity('\"#ids\"'), inserted_identity('other_ids'), session_identity();\n";
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), "t|t|t|t\n15|100|100\n") << script;
  EXPECT_EQ(errors, "") << script;
}
#endif

}  // namespace
