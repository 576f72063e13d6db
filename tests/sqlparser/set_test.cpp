// SET and LET assignments, the SQL Server SET options, and SHOW ERRORS.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::RunBody;
using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

TEST(Set, AssignmentsForPostgres) {
  const Case cases[] = {
      {"SET @x = 1", "v_x := 1;"},
      {"SET @x = 1;", "v_x := 1;"},
      {"declare @x int\nset @x = @x * 2", "declare v_x int;\nv_x := v_x * 2;"},
      {"SET @x = (SELECT MAX(c) FROM t)", "v_x := (SELECT MAX(c) FROM t);"},
      {"DECLARE @y INT\nSET @x = (SELECT MAX(c) FROM t WHERE k = @y);",
       "DECLARE v_y INT;\nv_x := (SELECT MAX(c) FROM t WHERE k = v_y);"},
      {"set @x = (select count(*) from t)", "v_x := (select count(*) from t);"},
      {"SET @x = (SELECT 1)", "v_x := (SELECT 1);"},
      {"SET @x = (1 + 2)", "v_x := (1 + 2);"},
      {"DECLARE @s VARCHAR(5)\nSET @s = 'a'", "DECLARE v_s VARCHAR(5);\nv_s := 'a';"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(Set, CompoundAssignmentsForPostgres) {
  const Case cases[] = {
      {"DECLARE @x INT\nSET @x += 1", "DECLARE v_x INT;\nv_x := v_x + (1);"},
      {"DECLARE @x INT\nSET @x -= @x * 2;", "DECLARE v_x INT;\nv_x := v_x - (v_x * 2);"},
      {"DECLARE @x INT\nSET @x *= 2 + 1", "DECLARE v_x INT;\nv_x := v_x * (2 + 1);"},
      {"DECLARE @x INT\nSET @x /= 2", "DECLARE v_x INT;\nv_x := v_x / (2);"},
      {"DECLARE @x INT\nSET @x %= 2", "DECLARE v_x INT;\nv_x := v_x % (2);"},
      {"DECLARE @x INT\nSET @x &= 6", "DECLARE v_x INT;\nv_x := v_x & (6);"},
      {"DECLARE @x INT\nSET @x |= 6", "DECLARE v_x INT;\nv_x := v_x | (6);"},
      {"DECLARE @x INT\nSET @x ^= 6", "DECLARE v_x INT;\nv_x := v_x # (6);"},
      {"DECLARE @x INT\nSET @x+=1", "DECLARE v_x INT;\nv_x:=v_x + (1);"},
      // A character variable is joined with "||", whatever its value.
      {"DECLARE @s NVARCHAR(10)\nSET @s += N'x'", "DECLARE v_s VARCHAR(10);\nv_s := CAST(v_s || ('x') AS VARCHAR(10));"},
      {"DECLARE @s CHAR(10)\nSET @s += @s", "DECLARE v_s CHAR(10);\nv_s := CAST(v_s || (v_s) AS CHAR(10));"},
      {"DECLARE @s VARCHAR(10)\nSET @s += '1'", "DECLARE v_s VARCHAR(10);\nv_s := CAST(v_s || ('1') AS VARCHAR(10));"},
      // An undeclared target decides by its value.
      {"SET @u += 'x'", "v_u := v_u || ('x');"},
      {"SET @u += 1", "v_u := v_u + (1);"},
      // A sub-query is one operand of the value.
      {"DECLARE @x INT\nSET @x += (SELECT MAX(c) FROM t)", "DECLARE v_x INT;\nv_x := trunc_for_int(v_x + ((SELECT MAX(c) FROM t)));"},
      // "!=" is a comparison, not an assignment: the statement is not a SET assignment.
      {"SET @x != 1", "SET v_x != 1"},
  };
  ExpectBodies(cases, {.lf = false});
}

// A value takes the target's type as T-SQL converts it: cut toward zero for
// an integer, cut to the declared length of a string, rounded to
// SMALLDATETIME's minute and DATETIME's 1/300 second.
TEST(Set, ValuesTakeTheTargetsType) {
  const Case cases[] = {
      {"DECLARE @d DECIMAL(9, 2), @i INT\nSET @i = @d * 1.5", "DECLARE v_d DECIMAL(9, 2); v_i INT;\nv_i := TRUNC(v_d * 1.5);"},
      {"DECLARE @i INT\nSET @i = -3.75", "DECLARE v_i INT;\nv_i := TRUNC(-3.75);"},
      {"DECLARE @i BIGINT, @f FLOAT\nSET @i += @f", "DECLARE v_i BIGINT; v_f DOUBLE PRECISION;\nv_i := TRUNC(v_i + (v_f));"},
      {"DECLARE @i INT\nSET @i = (SELECT price FROM t)", "DECLARE v_i INT;\nv_i := (SELECT trunc_for_int(price) FROM t);"},
      {"DECLARE @i INT\nSELECT @i = @i * 1.5", "DECLARE v_i INT;\nv_i := TRUNC(v_i * 1.5);"},
      // Known integers, texts and NULL stay.
      {"DECLARE @i INT, @n INT\nSET @i = @n * 2 + LEN('abc')", "DECLARE v_i INT; v_n INT;\nv_i := v_n * 2 + LENGTH(RTRIM('abc'));"},
      {"DECLARE @i INT, @s VARCHAR(5)\nSET @i = @s", "DECLARE v_i INT; v_s VARCHAR(5);\nv_i := v_s;"},
      {"DECLARE @i INT\nSET @i = CASE WHEN @i > 0 THEN 1 ELSE NULL END",
       "DECLARE v_i INT;\nv_i := CASE WHEN v_i > 0 THEN 1 ELSE NULL END;"},
      {"DECLARE @i INT\nSET @i = CAST(@i / 2.5 AS INT) + COUNT(*)",
       "DECLARE v_i INT;\nv_i := CAST(TRUNC(decimal_quotient(v_i, 2.5, 6)) AS INT) + COUNT(*);"},
      // A whole number past INT's range, and a DECIMAL of no scale, have no
      // fraction: TRUNC would read a BIGINT as a double and lose its digits.
      {"DECLARE @k BIGINT\nSET @k = 9007199254740993", "DECLARE v_k BIGINT;\nv_k := 9007199254740993;"},
      {"DECLARE @i INT, @d DECIMAL(18, 0)\nSET @i = @d", "DECLARE v_i INT; v_d DECIMAL(18, 0);\nv_i := v_d;"},
      {"DECLARE @k BIGINT\nSET @k = 9007199254740993.5", "DECLARE v_k BIGINT;\nv_k := TRUNC(9007199254740993.5);"},
      // A text given to a DATETIME2 of seven digits is cut to six, not
      // rounded into the next day.
      {"DECLARE @t DATETIME2\nSET @t = '2024-01-31 23:59:59.9999999'",
       "DECLARE v_t TIMESTAMP(6);\nv_t := '2024-01-31 23:59:59.999999';"},
      {"DECLARE @t DATETIME2, @s NVARCHAR(30)\nSELECT @t = @s",
       "DECLARE v_t TIMESTAMP(6); v_s VARCHAR(30);\nv_t := fraction_cut_to_six(v_s);"},
      // Strings.
      {"DECLARE @m VARCHAR(10), @n VARCHAR(20)\nSET @m = 'Hello, ' + @n",
       "DECLARE v_m VARCHAR(10); v_n VARCHAR(20);\nv_m := CAST('Hello, ' || v_n AS VARCHAR(10));"},
      {"DECLARE @m VARCHAR(10)\nSET @m = 'Hello, world!'", "DECLARE v_m VARCHAR(10);\nv_m := CAST('Hello, world!' AS VARCHAR(10));"},
      {"DECLARE @c NCHAR(3)\nSELECT @c = 'abcd'", "DECLARE v_c CHAR(3);\nv_c := CAST('abcd' AS CHAR(3));"},
      {"DECLARE @m VARCHAR(10)\nSET @m = 'Hello'", "DECLARE v_m VARCHAR(10);\nv_m := 'Hello';"},
      {"DECLARE @m VARCHAR(10), @a VARCHAR(2)\nSET @m = CASE WHEN @a = 'x' THEN LEFT(@a, 1) + 'abc' ELSE ISNULL(@a, '') END",
       "DECLARE v_m VARCHAR(10); v_a VARCHAR(2);\n"
       "v_m := CASE WHEN v_a = 'x' THEN LEFT(v_a, 1) || 'abc' ELSE COALESCE(v_a, '') END;"},
      // A number that may not fit: "*" or an overflow error, as SQL Server gives.
      {"DECLARE @m VARCHAR(10), @i INT\nSET @m = @i",
       "DECLARE v_m VARCHAR(10); v_i INT;\nv_m := pellador_fit_text(v_i, 10, 'varchar');"},
      {"DECLARE @m NCHAR(2), @d DECIMAL(3, 1)\nSELECT @m = @d",
       "DECLARE v_m CHAR(2); v_d DECIMAL(3, 1);\nv_m := pellador_fit_text(v_d, 2, 'nchar');"},
      {"DECLARE @m VARCHAR(3)\nSET @m = LEN('abc')",
       "DECLARE v_m VARCHAR(3);\nv_m := pellador_fit_text(LENGTH(RTRIM('abc')), 3, 'varchar');"},
      {"DECLARE @m VARCHAR(11), @i INT\nSET @m = @i", "DECLARE v_m VARCHAR(11); v_i INT;\nv_m := v_i;"},
      {"DECLARE @m VARCHAR(10)\nSET @m = UPPER(@m)", "DECLARE v_m VARCHAR(10);\nv_m := UPPER(v_m);"},
      {"DECLARE @m VARCHAR(10)\nSET @m = @m + 'x'", "DECLARE v_m VARCHAR(10);\nv_m := CAST(v_m || 'x' AS VARCHAR(10));"},
      {"DECLARE @m VARCHAR(MAX)\nSET @m = @m + 'x'", "DECLARE v_m TEXT;\nv_m := v_m || 'x';"},
      // SMALLDATETIME rounds to the minute, where TIMESTAMP(0) keeps the
      // second; PostgreSQL rounds a DECIMAL variable itself.
      {"DECLARE @t SMALLDATETIME\nSET @t = '2024-01-01 10:20:29.999'",
       "DECLARE v_t TIMESTAMP(0);\nv_t := date_trunc('minute', CAST('2024-01-01 10:20:29.999' AS TIMESTAMP) + INTERVAL '30.001 second');"},
      {"DECLARE @t SMALLDATETIME, @u SMALLDATETIME\nSET @t = @u", "DECLARE v_t TIMESTAMP(0); v_u TIMESTAMP(0);\nv_t := v_u;"},
      // DATETIME holds steps of 1/300 second, where TIMESTAMP(3) keeps the
      // millisecond: a time with a fraction and a DATETIME2 round.
      {"DECLARE @t DATETIME\nSET @t = '2024-01-31 23:59:59.999'",
       "DECLARE v_t TIMESTAMP(3);\nv_t := datetime_round(CAST('2024-01-31 23:59:59.999' AS TIMESTAMP));"},
      {"DECLARE @t DATETIME, @u DATETIME2\nSELECT @t = @u", "DECLARE v_t TIMESTAMP(3); v_u TIMESTAMP(6);\nv_t := datetime_round(CAST(v_u AS TIMESTAMP));"},
      {"DECLARE @t DATETIME\nSET @t = '2024-01-31'", "DECLARE v_t TIMESTAMP(3);\nv_t := '2024-01-31';"},
      {"DECLARE @t DATETIME, @u DATETIME\nSET @t = @u", "DECLARE v_t TIMESTAMP(3); v_u TIMESTAMP(3);\nv_t := v_u;"},
      {"DECLARE @t DATETIME\nSET @t = GETDATE()", "DECLARE v_t TIMESTAMP(3);\nv_t := clock_now;"},
      {"DECLARE @d DECIMAL(5, 2)\nSET @d = 100.0 / 3", "DECLARE v_d DECIMAL(5, 2);\nv_d := decimal_quotient(100.0, 3, 6);"},
  };
  ExpectBodies(cases, {.lf = false});
}

// A value of more than 512 tokens is left as written, its single spaces
// counted as tokens whether or not they were made ones.
TEST(Set, LongValuesAreNotFitted) {
  auto assignment = [](int terms) {
    std::string text = "DECLARE @m VARCHAR(10)\nSET @m = @m";
    for (int i = 0; i < terms; ++i) text += " + 'x'";
    return RunBody(text);
  };
  EXPECT_NE(assignment(100).find("CAST("), std::string::npos);  // 401 tokens
  EXPECT_EQ(assignment(150).find("CAST("), std::string::npos);  // 601, of which 300 single spaces
}

// A UNIQUEIDENTIFIER holds SQL Server's form, upper case without braces
// (CHAR(36) keeps the letter case and refuses braces): a GUID literal is
// rewritten, another value read as a uuid; NULL, a UNIQUEIDENTIFIER and
// NEWID() have the form already.
TEST(Set, GuidTakesSqlServerForm) {
  const Case cases[] = {
      {"DECLARE @g UNIQUEIDENTIFIER = '{6f9619ff-8b86-d011-b42d-00c04fc964ff}'",
       "DECLARE v_g CHAR(36) = '6F9619FF-8B86-D011-B42D-00C04FC964FF';"},
      {"DECLARE @g UNIQUEIDENTIFIER, @s VARCHAR(40)\nSET @g = @s",
       "DECLARE v_g CHAR(36); v_s VARCHAR(40);\nv_g := upper(CAST(CAST(v_s AS UUID) AS TEXT));"},
      {"DECLARE @g UNIQUEIDENTIFIER\nSELECT @g = id FROM t",
       "DECLARE v_g CHAR(36);\nFOR select_row IN SELECT upper(CAST(CAST(id AS UUID) AS TEXT)) AS c1 FROM t LOOP "
       "v_g := select_row.c1; END LOOP;"},
      {"DECLARE @g UNIQUEIDENTIFIER\nSET @g = NEWID()", "DECLARE v_g CHAR(36);\nv_g := UPPER(CAST(GEN_RANDOM_UUID() AS TEXT));"},
      {"DECLARE @g UNIQUEIDENTIFIER, @h UNIQUEIDENTIFIER\nSET @g = @h", "DECLARE v_g CHAR(36); v_h CHAR(36);\nv_g := v_h;"},
      {"DECLARE @g UNIQUEIDENTIFIER\nSET @g = NULL", "DECLARE v_g CHAR(36);\nv_g := NULL;"},
      // Not a GUID: read as a uuid, which fails as SQL Server's conversion does.
      {"DECLARE @g UNIQUEIDENTIFIER\nSET @g = 'abc'", "DECLARE v_g CHAR(36);\nv_g := upper(CAST(CAST('abc' AS UUID) AS TEXT));"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(Set, CompoundAssignmentOfAParameter) {
  Scan scan("@p\nSET @p += 2", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  Token* parameter = p.GetNextToken();
  Token::ChangeRaw(parameter, "vp");
  p.AddParameter(parameter);
  EXPECT_TRUE(p.ParseSetStatement(p.GetNextToken()));
  p.GetNextToken();
  EXPECT_EQ(scan.Output(), "vp\nvp := vp + (2);");
}

TEST(Set, SubSelectInsideALongerValue) {
  const Case cases[] = {
      {"SET @a = (SELECT MAX(c) FROM t) + 1", "v_a := (SELECT MAX(c) FROM t) + 1;"},
      {"SET @a = (SELECT MAX(c) FROM t) * 2 - (SELECT MIN(c) FROM t);",
       "v_a := (SELECT MAX(c) FROM t) * 2 - (SELECT MIN(c) FROM t);"},
      {"SET @s = (SELECT name FROM t) + 'x'", "v_s := (SELECT name FROM t) || 'x';"},
      {"SET @a = (SELECT MAX(c) FROM t) & 4\nSET @b = 1", "v_a := (SELECT MAX(c) FROM t) & 4;\nv_b := 1;"},
      // Alone, the query stores into the target.
      {"SET @a = (SELECT MAX(c) FROM t)\nSET @b = 1", "v_a := (SELECT MAX(c) FROM t);\nv_b := 1;"},
      {"SET @a = (SELECT MAX(c) FROM t) -- max\nSET @b = 1", "v_a := (SELECT MAX(c) FROM t); -- max\nv_b := 1;"},
      // The text of the query's xml is the string it joins.
      {"SET @s = (SELECT c FROM t FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)')",
       "v_s := (SELECT string_agg(concat(c), '') FROM t);"},
  };
  ExpectBodies(cases, {.lf = false});
  const Case to_oracle[] = {
      {"SET @a = (SELECT MAX(c) FROM t) + 1", "SELECT (SELECT MAX(c) FROM t) + 1 INTO v_a FROM dual;"},
  };
  ExpectBodies(to_oracle, {.target = SQL_ORACLE, .lf = false});
  const Case to_sqlserver[] = {
      {"SET @a = (SELECT MAX(c) FROM t) + 1", "SET @a = (SELECT MAX(c) FROM t) + 1;"},
  };
  ExpectBodies(to_sqlserver, {.target = SQL_SQLSERVER, .lf = false});
}

TEST(Set, ParameterTakesItsConvertedName) {
  Scan scan("@p\nSET @p = 2", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  Token* parameter = p.GetNextToken();
  Token::ChangeRaw(parameter, "vp");
  p.AddParameter(parameter);
  Token* set = p.GetNextToken();
  EXPECT_TRUE(p.ParseSetStatement(set));
  p.GetNextToken();
  EXPECT_EQ(scan.Output(), "vp\nvp := 2;");
}

TEST(Set, SqlServerOptions) {
  const Case cases[] = {
      {"SET NOCOUNT ON", ""},
      {"SET ANSI_NULLS ON;", "/* SET ANSI_NULLS ON; */"},
      {"SET ANSI_PADDING OFF", "/* SET ANSI_PADDING OFF */"},
      {"SET QUOTED_IDENTIFIER ON", "/* SET QUOTED_IDENTIFIER ON */"},
      {"SET QUOTED_IDENTIFIER OFF\nGO\n", "/* SET QUOTED_IDENTIFIER OFF */\n \n"},
  };
  ExpectBodies(cases, {.lf = false});
  ExpectBodies(cases, {.routine = ROUTINE_NONE, .lf = false});
  const Case in_body[] = {{"SET NOCOUNT ON;\nSET @x = 1", "v_x := 1;"}};
  ExpectBodies(in_body, {.lf = false});
}

// Outside a routine, SET QUOTED_IDENTIFIER OFF makes "..." a string in what
// follows, up to SET QUOTED_IDENTIFIER ON; in a routine's body it does not.
TEST(Set, QuotedIdentifierOffMakesDoubleQuotesStrings) {
  const Case outside[] = {
      {"SET QUOTED_IDENTIFIER OFF\nGO\nIF @n = \"it's\" PRINT \"a\"\"b\"",
       "/* SET QUOTED_IDENTIFIER OFF */\n \nIF @n = 'it''s' THEN RAISE NOTICE '%', 'a\"b';\r\nEND IF;"},
      {"SET ANSI_NULLS, QUOTED_IDENTIFIER OFF\nGO\nSELECT \"x\" FROM [t]",
       "/* SET ANSI_NULLS, QUOTED_IDENTIFIER OFF */\n \nSELECT 'x' FROM t"},
      {"SET QUOTED_IDENTIFIER OFF\nGO\nSET QUOTED_IDENTIFIER ON\nGO\nSELECT \"x\" FROM t",
       "/* SET QUOTED_IDENTIFIER OFF */\n \n/* SET QUOTED_IDENTIFIER ON */\n \nSELECT \"x\" FROM t"},
      {"SET ANSI_NULLS OFF\nGO\nSELECT \"x\" FROM t", "/* SET ANSI_NULLS OFF */\n \nSELECT \"x\" FROM t"},
  };
  ExpectBodies(outside, {.routine = ROUTINE_NONE, .lf = false});
  const Case in_body[] = {{"SET QUOTED_IDENTIFIER OFF\nSELECT \"x\" FROM t", "/* SET QUOTED_IDENTIFIER OFF */\nOPEN cur FOR SELECT \"x\" FROM t;"}};
  ExpectBodies(in_body, {.lf = false});
}

// Outside a routine, SET ANSI_NULLS OFF makes = and <> with a variable, a
// parameter or NULL on one side compare a NULL as a value, up to SET
// ANSI_NULLS ON; two columns or expressions, an assignment and a SET in a
// routine's body change nothing.
TEST(Set, AnsiNullsOffComparesNullAsAValue) {
#define OFF "SET ANSI_NULLS OFF\nGO\nDECLARE @a INT, @b INT, @s VARCHAR(5);\n"
#define HEAD "/* SET ANSI_NULLS OFF */\n \nDECLARE v_a INT; v_b INT; v_s VARCHAR(5);\n"
  const Case outside[] = {
      {OFF "IF @a = @b PRINT 'x'", HEAD "IF v_a IS NOT DISTINCT FROM v_b THEN RAISE NOTICE '%', 'x';\r\nEND IF;"},
      {OFF "IF @a<>@b PRINT 'x'", HEAD "IF v_a IS DISTINCT FROM v_b THEN RAISE NOTICE '%', 'x';\r\nEND IF;"},
      {OFF "SELECT c FROM t WHERE c = NULL", HEAD "SELECT c FROM t WHERE c IS NOT DISTINCT FROM NULL"},
      {OFF "SELECT c FROM t WHERE NULL != c", HEAD "SELECT c FROM t WHERE NULL IS DISTINCT FROM c"},
      {OFF "SELECT c FROM t WHERE c <> @a AND d = 1", HEAD "SELECT c FROM t WHERE NULLIF(c, v_a) IS NOT NULL AND d = 1"},
      {OFF "SELECT c FROM t WHERE c+1<>@a", HEAD "SELECT c FROM t WHERE NULLIF(c+1, v_a) IS NOT NULL"},
      {OFF "SELECT c FROM t WHERE NOT @a != c + 1", HEAD "SELECT c FROM t WHERE NOT NULLIF(c + 1, v_a) IS NOT NULL"},
      // The CAST a string takes beside a number goes inside.
      {OFF "IF 5 <> @s PRINT 'x'",
       HEAD "IF NULLIF(5, CAST(v_s AS INT)) IS NOT NULL THEN RAISE NOTICE '%', 'x';\r\nEND IF;"},
      {OFF "SELECT c FROM t WHERE c = d AND c <> 1", HEAD "SELECT c FROM t WHERE c = d AND c <> 1"},
      {OFF "SET @a = @b", HEAD "v_a := v_b"},
      {"SET ANSI_NULLS OFF\nGO\nSET ANSI_NULLS ON\nGO\nDECLARE @a INT, @b INT;\nIF @a = @b PRINT 'x'",
       "/* SET ANSI_NULLS OFF */\n \n/* SET ANSI_NULLS ON */\n \nDECLARE v_a INT; v_b INT;\n"
       "IF v_a = v_b THEN RAISE NOTICE '%', 'x';\r\nEND IF;"},
  };
#undef OFF
#undef HEAD
  ExpectBodies(outside, {.routine = ROUTINE_NONE, .lf = false});
  const Case in_body[] = {{"DECLARE @a INT, @b INT;\nSET ANSI_NULLS OFF\nIF @a = @b SET @a = 1",
                           "DECLARE v_a INT; v_b INT;\n/* SET ANSI_NULLS OFF */\nIF v_a = v_b THEN v_a := 1;\r\nEND IF;"}};
  ExpectBodies(in_body, {.lf = false});
}

TEST(Set, OtherOptionsAreNotTaken) {
  // An unknown name, and an option's name followed by "=", are no options.
  for (const char* text : {"SET total 10", "SET ROWCOUNT = 10"}) {
    SCOPED_TRACE(text);
    Scan scan(text);
    SqlParser& p = scan.parser();
    Token* set = p.GetNextToken();
    EXPECT_FALSE(p.ParseSqlServerSetOption(set));
    Token* name = p.GetNextToken();
    EXPECT_EQ(TextOf(name), std::string(text).substr(4, TextOf(name).size()));
  }
  Scan scan("SET total 10");
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.ParseSetStatement(p.GetNextToken()));
  scan.ReadAll();
  EXPECT_EQ(scan.Output(), "SET total 10");
}

TEST(Set, SqlServerTarget) {
  const Case cases[] = {
      {"SET @x = 1", "SET @x = 1;"},
      {"SET NOCOUNT ON;", "SET NOCOUNT ON;"},
      {"SET @x = (SELECT MAX(c) FROM t)", "SELECT @x = MAX(c) FROM t;"},
  };
  ExpectBodies(cases, {.target = SQL_SQLSERVER, .lf = false});
}

TEST(Set, MissingPartsAreNotTaken) {
  for (const char* text : {"SET", "SET @x", "SET @x 1"}) {
    SCOPED_TRACE(text);
    Scan scan(text);
    SqlParser& p = scan.parser();
    SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
    EXPECT_FALSE(p.ParseSetStatement(p.GetNextToken()));
  }
  Scan scan("");
  EXPECT_FALSE(scan.parser().ParseSetStatement(nullptr));
}

TEST(Set, FirstStatementIsNoted) {
  Scan scan("SET @x = 1");
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  Token* set = p.GetNextToken();
  ASSERT_TRUE(p.ParseSetStatement(set));
  EXPECT_EQ(SqlParserTestAccess::Routine(p).first_statement, set);
}

TEST(Set, LetAndShow) {
  const Case informix[] = {
      {"LET a = 1;", "a := 1;"},
  };
  ExpectBodies(informix, {.source = SQL_INFORMIX, .lf = false});
  const Case to_sqlserver[] = {
      {"LET a = 1;", "SET @a = 1;"},
  };
  ExpectBodies(to_sqlserver, {.source = SQL_INFORMIX, .target = SQL_SQLSERVER, .lf = false});
  const Case show[] = {{"SHOW ERRORS", ""}};
  ExpectBodies(show, {.source = SQL_ORACLE, .lf = false});
  const Case show_kept[] = {{"SHOW ERRORS", "SHOW ERRORS"}};
  ExpectBodies(show_kept, {.source = SQL_ORACLE, .target = SQL_ORACLE, .lf = false});
}

}  // namespace
