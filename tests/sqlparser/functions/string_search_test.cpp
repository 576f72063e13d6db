// CHARINDEX, PATINDEX, INSTR, LOCATE, POSITION and the other string search
// calls by target.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::TargetCase;

// The comma becomes the blank after IN, and a blank written after it stays.
TEST(StringSearch, CharindexBecomesPosition) {
  const ExprCase cases[] = {
      {"", "CHARINDEX('x', s)", "POSITION('x' IN  s)"},
      {"", "CHARINDEX('x',s)", "POSITION('x' IN s)"},
      {"", "charindex('x', s)", "position('x' in  s)"},
      {"", "CHARINDEX ( 'x' , s )", "POSITION ( 'x' IN   s )"},
      {"DECLARE @s VARCHAR(5);", "CHARINDEX('x', @s) > 0", "POSITION('x' IN  v_s) > 0"},
      {"DECLARE @s VARCHAR(5); DECLARE @t VARCHAR(5);", "CHARINDEX(@t + '.', @s + 'y')",
       "POSITION(v_t || '.' IN  v_s || 'y')"},
      {"", "CHARINDEX('x', s) - 1", "POSITION('x' IN  s) - 1"},
      {"", "CHARINDEX('x', s, 5)", "COALESCE(NULLIF(STRPOS(SUBSTR(s, GREATEST(5, 1)), 'x'), 0) + GREATEST(5, 1) - 1, 0)"},
  };
  ExpectTranslated(cases);
}

// PostgreSQL's POSITION takes no start: the search runs on the rest of the
// string and the place found is counted from its start; 0 when none.
// An empty search string is found nowhere in SQL Server.
TEST(StringSearch, CharindexOfAnEmptyStringIsZero) {
  const ExprCase cases[] = {
      {"", "CHARINDEX('', s)", "(POSITION('' IN s) * 0)"},
      {"", "CHARINDEX('', s) + 1", "(POSITION('' IN s) * 0) + 1"},
      {"", "CHARINDEX('', s, 2)",
       "(COALESCE(NULLIF(STRPOS(SUBSTR(s, GREATEST(2, 1)), ''), 0) + GREATEST(2, 1) - 1, 0) * 0)"},
      {"", "CHARINDEX(' ', s)", "POSITION(' ' IN s)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

TEST(StringSearch, CharindexWithAStartSearchesTheRest) {
  const ExprCase cases[] = {
      {"", "CHARINDEX('x', s, 5)",
       "COALESCE(NULLIF(STRPOS(SUBSTR(s, GREATEST(5, 1)), 'x'), 0) + GREATEST(5, 1) - 1, 0)"},
      {"", "charindex('x',s,5)",
       "coalesce(nullif(strpos(substr(s, greatest(5, 1)), 'x'), 0) + greatest(5, 1) - 1, 0)"},
      {"DECLARE @s VARCHAR(9); DECLARE @i INT;", "CHARINDEX('.', @s, @i + 1) - @i",
       "COALESCE(NULLIF(STRPOS(SUBSTR(v_s, GREATEST(v_i + 1, 1)), '.'), 0) + GREATEST(v_i + 1, 1) - 1, 0) - v_i"},
      {"DECLARE @s VARCHAR(9);", "CHARINDEX('x', @s + 'y', 2)",
       "COALESCE(NULLIF(STRPOS(SUBSTR(v_s || 'y', GREATEST(2, 1)), 'x'), 0) + GREATEST(2, 1) - 1, 0)"},
      // A start that is itself a search.
      {"", "CHARINDEX(']', e, CHARINDEX('@', e))",
       "COALESCE(NULLIF(STRPOS(SUBSTR(e, GREATEST(POSITION('@' IN e), 1)), ']'), 0) + "
       "GREATEST(POSITION('@' IN e), 1) - 1, 0)"},
      // Nested starts: the text the inner call dropped stays out of the copies.
      {"", "CHARINDEX(',', e, CHARINDEX(',', e, 2) + 1)",
       "COALESCE(NULLIF(STRPOS(SUBSTR(e, GREATEST(COALESCE(NULLIF(STRPOS(SUBSTR(e, GREATEST(2, 1)), ','), 0) + "
       "GREATEST(2, 1) - 1, 0) + 1, 1)), ','), 0) + GREATEST(COALESCE(NULLIF(STRPOS(SUBSTR(e, GREATEST(2, 1)), "
       "','), 0) + GREATEST(2, 1) - 1, 0) + 1, 1) - 1, 0)"},
      {"", "CHARINDEX(',', SUBSTRING(e, 2, 5), 3)",
       "COALESCE(NULLIF(STRPOS(SUBSTR(SUBSTRING(e, 2, 5), GREATEST(3, 1)), ','), 0) + GREATEST(3, 1) - 1, 0)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// A CHAR(n) or NCHAR(n) variable keeps its trailing blanks in a string
// function, which PostgreSQL drops when a character(n) becomes text: RPAD
// pads it to n again, in the copies CHARINDEX's start makes too. VARCHAR
// keeps its blanks already.
TEST(StringSearch, FixedLengthArgumentsKeepTheirBlanks) {
  const char* declare = "DECLARE @sep CHAR(1); DECLARE @pad NCHAR(3); DECLARE @s VARCHAR(9); DECLARE @i INT;";
  const ExprCase cases[] = {
      {declare, "CHARINDEX(@sep, @s)", "POSITION(RPAD(v_sep, 1) IN v_s)"},
      {declare, "CHARINDEX(@sep, @s, @i)",
       "COALESCE(NULLIF(STRPOS(SUBSTR(v_s, GREATEST(v_i, 1)), RPAD(v_sep, 1)), 0) + GREATEST(v_i, 1) - 1, 0)"},
      {declare, "CHARINDEX(@s, @pad)", "POSITION(v_s IN RPAD(v_pad, 3))"},
      {declare, "PATINDEX('%x %', @pad)", "PATINDEX('%x %', RPAD(v_pad, 3))"},
      {declare, "REPLACE(@s, @sep, '')", "REPLACE(v_s, RPAD(v_sep, 1), '')"},
      {declare, "SUBSTRING(@pad, 2, 2)", "SUBSTRING(RPAD(v_pad, 3), 2, 2)"},
      {declare, "LEFT(@pad, 2)", "LEFT(RPAD(v_pad, 3), 2)"},
      {declare, "UPPER(@pad)", "UPPER(RPAD(v_pad, 3))"},
      {declare, "CHARINDEX(',', @s)", "POSITION(',' IN v_s)"},
  };
  ExpectTranslated(cases, {.blanks = Blanks::kFolded});
}

// A call short of its arguments is left as written.
TEST(StringSearch, CharindexShortOfArgumentsPassesThrough) {
  const ExprCase cases[] = {
      {"", "CHARINDEX('x')", "CHARINDEX('x')"},
      {"", "CHARINDEX('x', )", "CHARINDEX('x', )"},
      {"", "CHARINDEX('x', s,", "CHARINDEX('x', s,"},
  };
  ExpectTranslated(cases);
}

TEST(StringSearch, CharindexForOtherTargets) {
  const TargetCase cases[] = {
      {SQL_ORACLE, "CHARINDEX('x', s)", "INSTR(s, 'x')"},
      {SQL_ORACLE, "CHARINDEX('x', UPPER(s))", "INSTR(UPPER(s), 'x')"},
      {SQL_ORACLE, "CHARINDEX('x', s, 3)", "INSTR(s, 'x', 3)"},
      {SQL_MYSQL, "CHARINDEX('x', s, 3)", "LOCATE('x', s, 3)"},
      {SQL_MYSQL_SIBLING, "charindex('x', s)", "locate('x', s)"},
      {SQL_DB2, "CHARINDEX('x', s)", "CHARINDEX('x', s)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

TEST(StringSearch, PatindexLosesItsUnitClause) {
  const TargetCase cases[] = {
      {SQL_POSTGRESQL, "PATINDEX('%ab%', s)", "PATINDEX('%ab%', s)"},
      {SQL_POSTGRESQL, "PATINDEX('%ab%', s, USING CHARACTERS) + 1", "PATINDEX('%ab%', s) + 1"},
      {SQL_POSTGRESQL, "PATINDEX('%ab%', s, OCTETS)", "PATINDEX('%ab%', s)"},
      {SQL_SQLSERVER_SIBLING, "PATINDEX('%ab%', s, USING CHARACTERS)", "PATINDEX('%ab%', s, USING CHARACTERS)"},
      {SQL_ORACLE, "PATINDEX('%ab%', UPPER(s))", "REGEXP_INSTR(UPPER(s), '%ab%')"},
      // One argument: the pass-through.
      {SQL_POSTGRESQL, "PATINDEX('%ab%')", "PATINDEX('%ab%')"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

TEST(StringSearch, InstrByTarget) {
  const TargetCase cases[] = {
      {SQL_POSTGRESQL, "INSTR(s, 'x')", "STRPOS(s, 'x')"},
      {SQL_POSTGRESQL, "INSTR(s, 'x', 1, 2)", "INSTR(s, 'x', 1, 2)"},
      {SQL_SQLSERVER, "INSTR(s, 'x')", "CHARINDEX('x', s)"},
      {SQL_SQLSERVER, "INSTR(s, 'x', 3)", "CHARINDEX('x', s, 3)"},
      {SQL_SQLSERVER, "INSTR(s, 'x', 1, 2)", "INSTR(s, 'x', 1, 2)"},
      {SQL_MYSQL, "INSTR(s, 'x')", "INSTR(s, 'x')"},
      {SQL_MYSQL, "INSTR(s, 'x', 3)", "LOCATE('x', s, 3)"},
      {SQL_ORACLE, "INSTR(s, 'x', 3)", "INSTR(s, 'x', 3)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

// POSITION reads a unit clause only when USING follows the source.
TEST(StringSearch, PositionAndLocate) {
  const TargetCase cases[] = {
      {SQL_POSTGRESQL, "POSITION('x' IN s)", "POSITION('x' IN s)"},
      {SQL_POSTGRESQL, "POSITION('x' IN s) + 1", "POSITION('x' IN s) + 1"},
      {SQL_POSTGRESQL, "POSITION('x' IN s USING OCTETS)", "POSITION('x' IN s USING OCTETS)"},
      {SQL_ORACLE, "POSITION('x' IN s)", "INSTR(s, 'x')"},
      {SQL_ORACLE, "POSITION('x' IN s USING OCTETS)", "INSTR(s, 'x')"},
      {SQL_POSTGRESQL, "LOCATE('x', s)", "LOCATE('x', s)"},
      {SQL_POSTGRESQL, "LOCATE('x', s, 2, OCTETS)", "LOCATE('x', s, 2, OCTETS)"},
      {SQL_SQLSERVER, "LOCATE('x', s, OCTETS)", "CHARINDEX('x', s, OCTETS)"},
      {SQL_ORACLE, "LOCATE('x', s)", "INSTR('x', s)"},
      {SQL_ORACLE, "POSSTR(s, 'x')", "INSTR(s, 'x')"},
      {SQL_ORACLE, "LOCATE_IN_STRING(s, 'x', 1, 2)", "INSTR(s, 'x', 1, 2)"},
      {SQL_POSTGRESQL, "REGEXP_LIKE(s, '^a', 'i')", "REGEXP_LIKE(s, '^a', 'i')"},
      {SQL_POSTGRESQL, "REGEXP_SUBSTR(s, 'a+', 1, 2, 'i')", "REGEXP_SUBSTR(s, 'a+', 1, 2, 'i')"},
      {SQL_POSTGRESQL, "INSTRB(s, 'x', 1, 2)", "INSTRB(s, 'x', 1, 2)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

// Sources other than SQL Server move LOCATE's searched string first.
TEST(StringSearch, LocateFromOtherSources) {
  const TargetCase cases[] = {
      {SQL_DB2, SQL_ORACLE, "LOCATE('x', s, 2)", "INSTR(s, 'x', 2)"},
      {SQL_DIALECT_9, SQL_SQLSERVER, "LOCATE(s, 'x')", "CHARINDEX('x', s)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

// Too few arguments: the handler fails and the pass-through (A to R) or
// nothing (S to Z) takes the call.
TEST(StringSearch, ShortCallsAreNotRewritten) {
  const TargetCase cases[] = {
      {SQL_ORACLE, "LOCATE_IN_STRING(s, 'x', 1)", "LOCATE_IN_STRING(s, 'x', 1)"},
      {SQL_ORACLE, "POSSTR(s)", "POSSTR(s)"},
      {SQL_ORACLE, "REGEXP_LIKE(s)", "REGEXP_LIKE(s)"},
      {SQL_POSTGRESQL, "INSTRB(s, 'x', 1)", "INSTRB(s, 'x', 1)"},
  };
  ExpectTranslated(cases, Blanks::kFolded);
}

}  // namespace
