// Boolean conditions and the cursor-status tests they recognise first.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "sqlparser/expression_fixture.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::CondRun;

// One row of a condition table. The statement starts with the keyword that goes with its kind and
// runs on past the condition, so that a row also shows where reading stops.
struct CondCase {
  // Gives the variables their types, on which casts and the LIKE rewrites depend. Empty when the
  // statement uses no variable; a declared @a comes out as v_a.
  const char* declarations;
  const char* statement;
  ConditionKind kind;
  // The whole output, from the leading keyword to the token the reader stopped at, with blanks and
  // line breaks as they must come out.
  const char* expected;
  const char* next;  // the token the condition reader stops before
};

// Runs the rows of a half-open range, begin included and end not. The default dialects are SQL
// Server to PostgreSQL, so a table for another pair has to pass both of its own.
void Check(const CondCase* begin, const CondCase* end, SqlDialect source = SQL_SQLSERVER, SqlDialect target = SQL_POSTGRESQL) {
  for (const CondCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->statement);
    // A new run for each row keeps declarations and routine state, such as the not-found mark,
    // from reaching the next row.
    CondRun run(c->declarations, c->statement, c->kind, source, target);
    EXPECT_TRUE(run.result());
    EXPECT_EQ(run.next(), c->next);
    EXPECT_EQ(run.output(), c->expected);
  }
}

// PostgreSQL has no status number but the boolean FOUND, so the operator and the value together
// choose between FOUND, NOT FOUND, TRUE and FALSE. @@SQLSTATUS counts the other way: 2 means no
// more rows, so != 2 is FOUND.
TEST(Conditions, FetchStatusToPostgres) {
  // The sign and the digits have to be read as one whole number: -12 starts like -1 but must fall
  // through to the CASE form, which gives 0 after a row and -1 after none. The same form serves
  // when the status stands on the right, as in 0 = @@FETCH_STATUS. The replaced words follow the
  // case of the source, so a lower-case test gives found or true, and parentheses around the test
  // stay.
  const CondCase cases[] = {
      {"", "WHILE @@FETCH_STATUS = 0\nBEGIN", COND_WHILE, "WHILE FOUND\nBEGIN", "BEGIN"},
      {"", "IF (@@FETCH_STATUS = 0) BEGIN", COND_IF, "IF (FOUND) BEGIN", "BEGIN"},
      {"", "WHILE @@FETCH_STATUS=0 BEGIN", COND_WHILE, "WHILE FOUND BEGIN", "BEGIN"},
      {"", "while @@fetch_status = 0 begin", COND_WHILE, "while found begin", "begin"},
      {"", "WHILE @@FETCH_STATUS <> 0 BEGIN", COND_WHILE, "WHILE NOT FOUND BEGIN", "BEGIN"},
      {"", "WHILE @@FETCH_STATUS != 0 BEGIN", COND_WHILE, "WHILE NOT FOUND BEGIN", "BEGIN"},
      {"", "IF (@@FETCH_STATUS <> 0) BEGIN", COND_IF, "IF (NOT FOUND) BEGIN", "BEGIN"},
      {"", "WHILE @@SQLSTATUS != 2 BEGIN", COND_WHILE, "WHILE FOUND BEGIN", "BEGIN"},
      // AND and OR may follow the test, also inside parentheses.
      {"DECLARE @a INT;", "WHILE @@FETCH_STATUS = 0 AND @a > 1 BEGIN", COND_WHILE, "WHILE FOUND AND v_a > 1 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "WHILE (@@FETCH_STATUS = 0 AND @a > 1) BEGIN", COND_WHILE, "WHILE (FOUND AND v_a > 1) BEGIN",
       "BEGIN"},
      // -1, no row fetched: = -1 is NOT FOUND and <> -1 FOUND, also with a blank after the sign.
      {"", "WHILE @@FETCH_STATUS = -1 BEGIN", COND_WHILE, "WHILE NOT FOUND BEGIN", "BEGIN"},
      {"", "WHILE @@FETCH_STATUS <> -1 BEGIN", COND_WHILE, "WHILE FOUND BEGIN", "BEGIN"},
      {"", "WHILE (@@FETCH_STATUS != -1) BEGIN", COND_WHILE, "WHILE (FOUND) BEGIN", "BEGIN"},
      {"", "IF @@FETCH_STATUS<>-1 BEGIN", COND_IF, "IF FOUND BEGIN", "BEGIN"},
      {"", "IF @@FETCH_STATUS = - 1 BEGIN", COND_IF, "IF NOT FOUND BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "WHILE @@FETCH_STATUS <> -1 AND @a > 1 BEGIN", COND_WHILE, "WHILE FOUND AND v_a > 1 BEGIN",
       "BEGIN"},
      // -2, a fetched row gone missing, never happens: = -2 is FALSE and <> -2 TRUE.
      {"", "WHILE @@FETCH_STATUS <> -2 BEGIN", COND_WHILE, "WHILE TRUE BEGIN", "BEGIN"},
      {"", "IF (@@FETCH_STATUS <> -2) BEGIN", COND_IF, "IF (TRUE) BEGIN", "BEGIN"},
      {"", "if @@fetch_status != - 2 begin", COND_IF, "if true begin", "begin"},
      {"", "IF @@FETCH_STATUS = -2 BEGIN", COND_IF, "IF FALSE BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @@FETCH_STATUS <> -2 AND @a > 1 BEGIN", COND_IF, "IF TRUE AND v_a > 1 BEGIN", "BEGIN"},
      // Other values and operands compare the status of the last FETCH as a number.
      {"", "WHILE @@FETCH_STATUS = 1 BEGIN", COND_WHILE, "WHILE (CASE WHEN FOUND THEN 0 ELSE -1 END) = 1 BEGIN", "BEGIN"},
      {"", "WHILE @@FETCH_STATUS = -12 BEGIN", COND_WHILE, "WHILE (CASE WHEN FOUND THEN 0 ELSE -1 END) = -12 BEGIN",
       "BEGIN"},
      {"DECLARE @a INT;", "IF @@FETCH_STATUS = @a BEGIN", COND_IF, "IF (CASE WHEN FOUND THEN 0 ELSE -1 END) = v_a BEGIN",
       "BEGIN"},
      {"", "IF 0 = @@FETCH_STATUS BEGIN", COND_IF, "IF 0 = (CASE WHEN FOUND THEN 0 ELSE -1 END) BEGIN", "BEGIN"},
  };
  Check(std::begin(cases), std::end(cases));
}

// MySQL has no FOUND, so the test reads a NOT_FOUND variable, whose sense is reversed: a fetched
// row is NOT_FOUND = 0. Both = 0 on @@FETCH_STATUS and != 2 on @@SQLSTATUS end up as that one
// text.
TEST(Conditions, FetchStatusToMySql) {
  const CondCase cases[] = {
      {"", "WHILE @@FETCH_STATUS = 0 DO", COND_WHILE, "WHILE NOT_FOUND = 0 DO", "DO"},
      {"", "WHILE @@SQLSTATUS != 2 DO", COND_WHILE, "WHILE NOT_FOUND = 0 DO", "DO"},
      // Only PostgreSQL reads "<> 0" and the tests of -1 and -2.
      {"", "WHILE @@FETCH_STATUS <> 0 DO", COND_WHILE, "WHILE @@FETCH_STATUS <> 0 DO", "DO"},
      {"", "WHILE @@FETCH_STATUS <> -1 DO", COND_WHILE, "WHILE @@FETCH_STATUS <> -1 DO", "DO"},
      {"", "WHILE @@FETCH_STATUS <> -2 DO", COND_WHILE, "WHILE @@FETCH_STATUS <> -2 DO", "DO"},
  };
  Check(std::begin(cases), std::end(cases), SQL_SQLSERVER, SQL_MYSQL);
}

TEST(Conditions, NotFoundFlagSetForMySql) {
  CondRun run("", "WHILE @@FETCH_STATUS = 0 DO", COND_WHILE, SQL_SQLSERVER, SQL_MYSQL);
  // The rewrite also leaves a mark in the routine's state. A change that replaced the tokens alone
  // would still pass the table above and fail here.
  EXPECT_EQ(SqlParserTestAccess::Routine(run.parser()).not_found_used, 1);
}

// Operators and layout pass through unless PostgreSQL would read them differently, which is the
// case for LIKE patterns and for arithmetic mixed with bitwise operators. The AND of BETWEEN
// belongs to its predicate and must not be taken for the one that joins two conditions.
TEST(Conditions, PredicatesKeepTheirShape) {
  // The C++ literals double each backslash, so 'CORP\\%' is CORP\% in the SQL. PostgreSQL takes a
  // backslash in a LIKE pattern as the escape character by default, and ESCAPE '' turns that off.
  // The added parentheses keep the value of mixed operators: with @a = 5, T-SQL reads @a & 3 + 1
  // as (5 & 3) + 1 = 2, while PostgreSQL, where + binds tighter than &, would read 5 & 4 = 4.
  const CondCase cases[] = {
      {"DECLARE @a INT;", "IF @a = 1 BEGIN", COND_IF, "IF v_a = 1 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a <> 1 BEGIN", COND_IF, "IF v_a <> 1 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a != 1 BEGIN", COND_IF, "IF v_a != 1 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a >= 1 BEGIN", COND_IF, "IF v_a >= 1 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a <= 1 BEGIN", COND_IF, "IF v_a <= 1 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a IS NULL BEGIN", COND_IF, "IF v_a IS NULL BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a IS NOT NULL BEGIN", COND_IF, "IF v_a IS NOT NULL BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a NOT IN (1, @a) BEGIN", COND_IF, "IF v_a NOT IN (1, v_a) BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a BETWEEN 1 AND @a BEGIN", COND_IF, "IF v_a BETWEEN 1 AND v_a BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a NOT BETWEEN 1 AND 2 BEGIN", COND_IF, "IF v_a NOT BETWEEN 1 AND 2 BEGIN", "BEGIN"},
      {"DECLARE @s VARCHAR(5);", "IF @s NOT LIKE 'a%' BEGIN", COND_IF, "IF v_s NOT LIKE 'a%' BEGIN", "BEGIN"},
      // T-SQL's LIKE has no escape character: a literal with a backslash
      // takes ESCAPE ''.
      {"DECLARE @s VARCHAR(5);", "IF @s LIKE 'CORP\\%' BEGIN", COND_IF, "IF v_s LIKE 'CORP\\%' ESCAPE '' BEGIN", "BEGIN"},
      {"DECLARE @s VARCHAR(5);", "IF @s NOT LIKE '%\\' BEGIN", COND_IF, "IF v_s NOT LIKE '%\\' ESCAPE '' BEGIN", "BEGIN"},
      {"DECLARE @s VARCHAR(5);", "IF @s LIKE N'C:\\T%' BEGIN", COND_IF, "IF v_s LIKE 'C:\\T%' ESCAPE '' BEGIN", "BEGIN"},
      {"DECLARE @s VARCHAR(5);", "IF @s LIKE ('a\\') OR @s = 'b' BEGIN", COND_IF,
       "IF v_s LIKE ('a\\') ESCAPE '' OR v_s = 'b' BEGIN", "BEGIN"},
      // Any other pattern is read when the routine runs, classes and all,
      // its ESCAPE with it.
      {"DECLARE @s VARCHAR(5);", "IF @s LIKE @s + '%' BEGIN", COND_IF,
       "IF v_s SIMILAR TO like_pattern(v_s || '%') BEGIN", "BEGIN"},
      {"DECLARE @s VARCHAR(5);", "IF @s LIKE (@s) BEGIN", COND_IF, "IF v_s SIMILAR TO (like_pattern(v_s)) BEGIN", "BEGIN"},
      {"", "WHERE a LIKE b.c AND d = 1 ORDER", COND_WHERE, "WHERE a SIMILAR TO like_pattern(b.c) AND d = 1 ORDER", "ORDER"},
      {"", "WHERE a not like UPPER(b) ORDER", COND_WHERE, "WHERE a not similar to like_pattern(UPPER(b)) ORDER", "ORDER"},
      {"", "WHERE a LIKE (SELECT MAX(p) FROM c) ORDER", COND_WHERE,
       "WHERE a SIMILAR TO like_pattern((SELECT MAX(p) FROM c)) ORDER", "ORDER"},
      {"DECLARE @s VARCHAR(5);", "IF @s LIKE @s ESCAPE '!' BEGIN", COND_IF,
       "IF v_s SIMILAR TO like_pattern(v_s, '!') BEGIN", "BEGIN"},
      {"DECLARE @s VARCHAR(5);", "IF @s NOT LIKE '%' + @s + '%' ESCAPE @s BEGIN", COND_IF,
       "IF v_s NOT SIMILAR TO like_pattern('%' || v_s || '%', v_s) BEGIN", "BEGIN"},
      // A literal without one stays as it is, and so does a literal's ESCAPE.
      {"DECLARE @s VARCHAR(5);", "IF @s LIKE 'a_%' BEGIN", COND_IF, "IF v_s LIKE 'a_%' BEGIN", "BEGIN"},
      {"DECLARE @s VARCHAR(5);", "IF @s LIKE 'a\\!%' ESCAPE '!' BEGIN", COND_IF, "IF v_s LIKE 'a\\!%' ESCAPE '!' BEGIN",
       "BEGIN"},
      {"DECLARE @a INT;", "IF NOT @a = 1 BEGIN", COND_IF, "IF NOT v_a = 1 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF NOT (@a = 1 OR @a = 2) BEGIN", COND_IF, "IF NOT (v_a = 1 OR v_a = 2) BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a = 1 AND (@a = 2 OR @a = 3) BEGIN", COND_IF, "IF v_a = 1 AND (v_a = 2 OR v_a = 3) BEGIN",
       "BEGIN"},
      {"DECLARE @a INT;", "IF (@a + 1) * 2 > 4 BEGIN", COND_IF, "IF (v_a + 1) * 2 > 4 BEGIN", "BEGIN"},
      // T-SQL's "&" and "+" are read left to right, on both sides.
      {"DECLARE @a INT;", "IF @a & 3 + 1 > @a | 1 - 1 BEGIN", COND_IF, "IF (v_a & 3) + 1 > (v_a | 1) - 1 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF (@a) & 3 + 1 > 4 BEGIN", COND_IF, "IF ((v_a) & 3) + 1 > 4 BEGIN", "BEGIN"},
      // A bare boolean flag stays.
      {"DECLARE @f INT;", "WHILE @f BEGIN", COND_WHILE, "WHILE v_f BEGIN", "BEGIN"},
      // THEN ends an IF condition.
      {"DECLARE @a INT;", "IF @a = 1 THEN", COND_IF, "IF v_a = 1 THEN", "THEN"},
      // EXISTS keeps its sub-query.
      {"", "IF NOT EXISTS (SELECT 1) BEGIN", COND_IF, "IF NOT EXISTS (SELECT 1) BEGIN", "BEGIN"},
      // Rows of operands in parentheses.
      {"DECLARE @a INT;", "IF (@a, 1) = (1, 2) BEGIN", COND_IF, "IF (v_a, 1) = (1, 2) BEGIN", "BEGIN"},
  };
  Check(std::begin(cases), std::end(cases));
}

// Not less than 6 is 6 or more, so !< becomes >= and !> becomes <=. The operands keep their sides:
// 2 !> @a gives 2 <= v_a.
TEST(Conditions, NotLessAndNotGreater) {
  // The row that mixes != with !> shows that the "!" doesn't settle the operator by itself; the
  // character after it does. The row without blanks must not gain any.
  const CondCase cases[] = {
      {"DECLARE @a INT;", "IF @a !< 6 BEGIN", COND_IF, "IF v_a >= 6 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a !> 6 BEGIN", COND_IF, "IF v_a <= 6 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a!<6 BEGIN", COND_IF, "IF v_a>=6 BEGIN", "BEGIN"},
      {"DECLARE @a INT;", "IF @a != 6 AND 2 !> @a BEGIN", COND_IF, "IF v_a != 6 AND 2 <= v_a BEGIN", "BEGIN"},
      {"", "WHERE a !< b ORDER", COND_WHERE, "WHERE a >= b ORDER", "ORDER"},
  };
  Check(std::begin(cases), std::end(cases));
  // SQL Server keeps its own operators.
  CondRun run("", "IF a !< 6 BEGIN", COND_IF, SQL_SQLSERVER, SQL_SQLSERVER);
  // The target decides here, not the source: the same operator that is rewritten for PostgreSQL
  // stays when SQL Server is also the target.
  EXPECT_EQ(run.output(), "IF a !< 6 BEGIN");
}

// T-SQL's ^ is exclusive or, but in PostgreSQL it is a power, so it becomes #. For 5 ^ 2 the first
// gives 7 and the second 25. The signs &, | and ~ mean the same in both and stay. No parentheses
// are added, since in both dialects these operators bind tighter than a comparison.
TEST(Conditions, BitwiseOperandsAreCompared) {
  const CondCase cases[] = {
      {"DECLARE @cat INT;", "WHERE (category & @cat) <> 0 ORDER", COND_WHERE, "WHERE (category & v_cat) <> 0 ORDER",
       "ORDER"},
      {"DECLARE @f INT;", "IF @f&1 <> 0 BEGIN", COND_IF, "IF v_f&1 <> 0 BEGIN", "BEGIN"},
      {"DECLARE @f INT;", "IF @f ^ 2 = 0 OR ~@f = 0 BEGIN", COND_IF, "IF v_f # 2 = 0 OR ~v_f = 0 BEGIN", "BEGIN"},
      {"DECLARE @f INT;", "IF @f | 2 > @f & 1 BEGIN", COND_IF, "IF v_f | 2 > v_f & 1 BEGIN", "BEGIN"},
  };
  Check(std::begin(cases), std::end(cases));
}

// An empty condition before a closing parenthesis is a success, not an error, and the parenthesis
// is left for the caller. Running out of text in the same place is a failure, as
// MissingOperandIsAnError checks.
TEST(Conditions, StopsAtOnceAtClosingParenthesis) {
  CondRun run("", "IF ) x", COND_IF);
  EXPECT_TRUE(run.result());
  EXPECT_EQ(run.end(), 1);
  EXPECT_EQ(run.next(), ")");
}

// The count is of predicates, not of operators: two equalities and one IS NULL give 3, and the AND
// and OR that join them add nothing.
TEST(Conditions, CountsPredicates) {
  CondRun run("DECLARE @a INT;", "IF @a = 1 AND @a = 2 OR @a IS NULL BEGIN", COND_IF);
  EXPECT_EQ(run.count(), 3);
}

// T-SQL converts a string compared with a number to the number's type;
// PostgreSQL has no comparison between varchar and a number. A string
// literal, or an operand of unknown type, stays as it is.
TEST(Conditions, StringComparedWithNumberTakesItsType) {
  // The cast goes on the string, whichever side it is on, and its type comes from the number. 3
  // gives INT and a BIGINT variable BIGINT. 12345678901 is above INT's limit of 2147483647 and
  // gives NUMERIC, as do 1.5 and a DECIMAL(5,2) variable, whose precision is dropped. Arithmetic
  // counts too: in @l + 1 > 3 the string is cast before the addition. The type of zip isn't known,
  // so that row has no cast.
  const CondCase cases[] = {
      {"DECLARE @l VARCHAR(2);", "IF @l >= 3 BEGIN", COND_IF, "IF CAST(v_l AS INT) >= 3 BEGIN", "BEGIN"},
      {"DECLARE @l VARCHAR(2); DECLARE @n BIGINT;", "IF @n = @l BEGIN", COND_IF, "IF v_n = CAST(v_l AS BIGINT) BEGIN",
       "BEGIN"},
      {"DECLARE @l NCHAR(4); DECLARE @d DECIMAL(5,2);", "IF @l <> @d BEGIN", COND_IF,
       "IF CAST(v_l AS NUMERIC) <> v_d BEGIN", "BEGIN"},
      {"DECLARE @l VARCHAR(12);", "IF @l < 12345678901 BEGIN", COND_IF, "IF CAST(v_l AS NUMERIC) < 12345678901 BEGIN",
       "BEGIN"},
      {"DECLARE @l VARCHAR(2);", "IF 1.5 > @l BEGIN", COND_IF, "IF 1.5 > CAST(v_l AS NUMERIC) BEGIN", "BEGIN"},
      {"DECLARE @n INT;", "IF @n = '5' BEGIN", COND_IF, "IF v_n = '5' BEGIN", "BEGIN"},
      {"DECLARE @l VARCHAR(2); DECLARE @m VARCHAR(2);", "IF @l = @m BEGIN", COND_IF, "IF v_l = v_m BEGIN", "BEGIN"},
      {"DECLARE @l VARCHAR(2);", "WHERE zip = @l ORDER", COND_WHERE, "WHERE zip = v_l ORDER", "ORDER"},
      {"DECLARE @l VARCHAR(2);", "IF @l + 1 > 3 BEGIN", COND_IF, "IF CAST(v_l AS INT) + 1 > 3 BEGIN", "BEGIN"},
      // A number matched by LIKE is its text.
      {"DECLARE @n INT;", "IF @n LIKE '1%' BEGIN", COND_IF, "IF CAST(v_n AS text) LIKE '1%' BEGIN", "BEGIN"},
      {"DECLARE @n INT;", "IF @n NOT LIKE '1%' BEGIN", COND_IF, "IF CAST(v_n AS text) NOT LIKE '1%' BEGIN", "BEGIN"},
      {"DECLARE @n INT;", "IF @n + 1 LIKE '1%' BEGIN", COND_IF, "IF v_n + 1 LIKE '1%' BEGIN", "BEGIN"},
      // A query's text column IN which a number is looked for: STRING_SPLIT's pieces.
      {"DECLARE @n INT; DECLARE @ids VARCHAR(20);", "IF @n IN (SELECT value FROM STRING_SPLIT(@ids, ',')) BEGIN",
       COND_IF, "IF v_n IN (SELECT CAST(value AS INT) FROM STRING_SPLIT(v_ids, ',')) BEGIN", "BEGIN"},
      {"DECLARE @n BIGINT; DECLARE @ids VARCHAR(20);", "IF @n NOT IN (SELECT s.value FROM STRING_SPLIT(@ids, ',') s) BEGIN",
       COND_IF, "IF v_n NOT IN (SELECT CAST(s.value AS BIGINT) FROM STRING_SPLIT(v_ids, ',') s) BEGIN", "BEGIN"},
      {"DECLARE @l VARCHAR(2); DECLARE @ids VARCHAR(20);", "IF @l IN (SELECT value FROM STRING_SPLIT(@ids, ',')) BEGIN",
       COND_IF, "IF v_l IN (SELECT value FROM STRING_SPLIT(v_ids, ',')) BEGIN", "BEGIN"},
      {"DECLARE @n INT; DECLARE @ids VARCHAR(20);", "IF @n IN (SELECT ordinal FROM STRING_SPLIT(@ids, ',', 1)) BEGIN",
       COND_IF, "IF v_n IN (SELECT ordinal FROM STRING_SPLIT(v_ids, ',', 1)) BEGIN", "BEGIN"},
      // OPENJSON's values are text; WITH gives its columns their types.
      {"DECLARE @n INT; DECLARE @j NVARCHAR(99);", "IF @n IN (SELECT value FROM OPENJSON(@j, '$.ids')) BEGIN",
       COND_IF, "IF v_n IN (SELECT CAST(value AS INT) FROM OPENJSON(v_j, '$.ids')) BEGIN", "BEGIN"},
  };
  // In the IN rows the cast is put on the selected column inside the query and not on the operand
  // before IN. It needs a number on the left and a text column on the right: a VARCHAR operand or
  // the numeric ordinal column leaves the query as it was.
  Check(std::begin(cases), std::end(cases));
}

// The text columns of a table and of a table function the script creates
// take the number's type IN which it is looked for; so does COALESCE of a
// query of a text column beside a number, and ISNULL of one takes the
// default as text.
TEST(Conditions, TextQueriesBesideNumbers) {
  // The column types come from the statements before the procedure, so the table and the function
  // have to precede it in the script. Each has a text column and an INT one, which lets the
  // queries show a cast beside a case that needs none.
  const std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE TABLE settings (id INT, value NVARCHAR(20), code INT)\nGO\n"
      "CREATE FUNCTION dbo.split_list (@list NVARCHAR(MAX)) RETURNS @t TABLE (str NVARCHAR(100), n INT) AS\n"
      "BEGIN\n  RETURN\nEND\nGO\n"
      "CREATE PROCEDURE p @list NVARCHAR(MAX), @r INT OUTPUT, @s NVARCHAR(20) OUTPUT AS\nBEGIN\n"
      "  SELECT @r = COUNT(*) FROM settings WHERE code NOT IN (SELECT str FROM dbo.split_list(@list))\n"
      "  SELECT @r = COUNT(*) FROM settings WHERE code IN (SELECT DISTINCT TOP (5) [value] FROM settings)\n"
      "  SELECT @r = COUNT(*) FROM settings WHERE code IN (SELECT n FROM dbo.split_list(@list))\n"
      "  SET @r = COALESCE((SELECT TOP 1 value FROM dbo.settings WHERE id = 1), 1)\n"
      "  SET @s = ISNULL((SELECT TOP 1 value FROM settings WHERE id = 1), 0)\n"
      "END");
  // TOP moves to a LIMIT at the end of its query, while the cast stays on the column, after
  // DISTINCT. The last two differ because T-SQL types them differently: COALESCE takes the type of
  // highest precedence, INT over NVARCHAR, so the query is cast; ISNULL takes the type of its
  // first argument, so the default 0 becomes '0'.
  const char* expected[] = {
      "WHERE code NOT IN (SELECT CAST(str AS INT) FROM split_list(vlist))",
      "WHERE code IN (SELECT DISTINCT CAST(value AS INT) FROM settings LIMIT 5)",
      "WHERE code IN (SELECT n FROM split_list(vlist))",
      "COALESCE(CAST((SELECT value FROM settings WHERE id = 1 LIMIT 1) AS INT), 1)",
      "COALESCE((SELECT value FROM settings WHERE id = 1 LIMIT 1), '0')",
  };
  // The fragments are looked for in the whole output, in no set order, and a failure prints both
  // the fragment and the output.
  for (const char* text : expected) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

// The value of STRING_SPLIT and of OPENJSON without WITH, named with the
// call's alias or alone, takes the type of the number it is compared with;
// another alias's value column and the columns OPENJSON's WITH types stay.
TEST(Conditions, TextRowsBesideNumbers) {
  // The table has a numeric column that is also named value, so the name alone can't decide on a
  // cast. In the second query i.value and j.value stand side by side, and the alias tells them
  // apart.
  const std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE TABLE items (id INT, value DECIMAL(9,2))\nGO\n"
      "CREATE PROCEDURE p @csv VARCHAR(99), @j NVARCHAR(99), @r INT OUTPUT AS\nBEGIN\n"
      "  SELECT @r = COUNT(*) FROM items i JOIN STRING_SPLIT(@csv, ',') AS [s] ON [s].[value] = i.id\n"
      "  SELECT @r = COUNT(*) FROM items i, OPENJSON(@j) j WHERE i.id = j.value AND i.value = @r\n"
      "  SELECT @r = COUNT(*) FROM STRING_SPLIT(@csv, ',') WHERE value = @r\n"
      "  SELECT @r = COUNT(*) FROM items i CROSS APPLY OPENJSON(@j) WITH (n INT '$.n') w WHERE w.n = i.id\n"
      "END");
  // Each fragment holds the whole comparison, so a cast added to the wrong side would fail as well
  // as a missing one. The brackets around [s].[value] are dropped on the way.
  const char* expected[] = {
      "ON CAST(s.value AS INT) = i.id",
      "WHERE i.id = CAST(j.value AS INT) AND i.value = vr",
      "WHERE CAST(value AS INT) = vr",
      "WHERE w.n = i.id",
  };
  for (const char* text : expected) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

// The text ends at three different points: before the first operand, after the comparison
// operator, and after a NOT that has no IN, LIKE or BETWEEN behind it. All three must fail.
TEST(Conditions, MissingOperandIsAnError) {
  const char* cases[] = {"IF", "IF @a =", "IF @a NOT"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    CondRun run("", text, COND_IF);
    // Nothing is said here about the output or the stopping point, so what a failed read leaves
    // behind isn't fixed by this test.
    EXPECT_FALSE(run.result());
  }
}

// '02000' is the standard SQLSTATE for no data, so that comparison as a whole becomes Oracle's
// SQL%NOTFOUND. For '00000' the name alone changes, to SQLCODE, and the quoted literal stays.
TEST(Conditions, SqlstateTestForOracle) {
  const CondCase cases[] = {
      {"", "WHILE SQLSTATE = '02000' DO", COND_WHILE, "WHILE SQL%NOTFOUND DO", "DO"},
      {"", "WHILE SQLSTATE = '00000' DO", COND_WHILE, "WHILE SQLCODE = '00000' DO", "DO"},
  };
  // Both dialects are passed, since the defaults of Check would convert from SQL Server to
  // PostgreSQL.
  Check(std::begin(cases), std::end(cases), SQL_DB2, SQL_ORACLE);
}

}  // namespace
