// Teradata: comparison words, statistics statements, table options, COMPRESS
// and PRIMARY INDEX.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sqlparser/parser_access.h"
#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::ConvertRoutineFrom;

// Runs Teradata statements through the full conversion for several targets, then checks that T-SQL
// input is not disturbed by the same readers. The first two tests compare complete output through
// ConvertRoutineFrom, using this struct for target, input and expected text. The last test calls
// individual parser methods on a Scan and checks the token position as well as the text, because a
// reader that refuses must give back what it took.
struct TeradataCase {
  SqlDialect target;
  const char* input;
  const char* expected;
};

// The same input can differ by target. UNIQUE PRIMARY INDEX (a) becomes a UNIQUE constraint for
// both Oracle and PostgreSQL, but only Oracle also gets hash partitioning by the same column. A
// plain PRIMARY INDEX stays as written for PostgreSQL and turns into STORE BY for dialect 15,
// losing its name pi. COMPRESS is dropped for Oracle whether it stands bare or with a list, a
// string or a number, and a NOT NULL after it survives. With Teradata as the target too, the forms
// tried stay unchanged.
TEST(TeradataForms, Convert) {
  const TeradataCase cases[] = {
      {SQL_ORACLE, "SELECT a FROM t WHERE a EQ b;", "SELECT a FROM t WHERE a = b;"},
      {SQL_ORACLE, "SELECT a FROM t WHERE a NE b AND a GE c;", "SELECT a FROM t WHERE a <> b AND a >= c;"},
      {SQL_TERADATA, "SELECT a FROM t WHERE a EQ b;", "SELECT a FROM t WHERE a EQ b;"},
      {SQL_ORACLE, "CREATE TABLE t (a INT, b INT) UNIQUE PRIMARY INDEX (a);", "CREATE TABLE t (a NUMBER(10), b NUMBER(10),\n UNIQUE (a)) PARTITION BY HASH (a);"},
      {SQL_POSTGRESQL, "CREATE TABLE t (a INT, b INT) UNIQUE PRIMARY INDEX (a);", "CREATE TABLE t (a INT, b INT,\n UNIQUE (a));"},
      {SQL_POSTGRESQL, "CREATE TABLE t (a INT, b INT) PRIMARY INDEX (a);", "CREATE TABLE t (a INT, b INT) PRIMARY INDEX (a);"},
      {SQL_DIALECT_15, "CREATE TABLE t (a INT) PRIMARY INDEX pi (a);", "CREATE TABLE t (a INT) STORE BY (a);"},
      {SQL_ORACLE, "CREATE TABLE t (a INT COMPRESS NOT NULL);", "CREATE TABLE t (a NUMBER(10) NOT NULL);"},
      {SQL_ORACLE, "CREATE TABLE t (a CHAR(1) COMPRESS ('a', 'b'), b CHAR(1) COMPRESS 'a', c INT COMPRESS 0);", "CREATE TABLE t (a CHAR(1), b CHAR(1), c NUMBER(10));"},
      {SQL_ORACLE, "CREATE TABLE t, NO FALLBACK, NO BEFORE JOURNAL, CHECKSUM = DEFAULT (a INT);", "CREATE TABLE t (a NUMBER(10));"},
      {SQL_TERADATA, "CREATE TABLE t, NO FALLBACK (a INT COMPRESS 0);", "CREATE TABLE t, NO FALLBACK (a INT COMPRESS 0);"},
      {SQL_DIALECT_15, "COLLECT STATS ON t;", "/* UPDATE STATISTICS FOR TABLE t; */"},
      {SQL_ORACLE, "COLLECT STATISTICS ON t;", "COLLECT STATISTICS ON t;"},
      {SQL_ORACLE, "HELP STATISTICS t;", "/* HELP STATISTICS t; */"},
      {SQL_TERADATA, "HELP STATISTICS t;", "HELP STATISTICS t;"},
  };
  for (const TeradataCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutineFrom(SQL_TERADATA, c.input, c.target), c.expected);
  }
}

// T-SQL reaches the table-option and COMPRESS readers; they give back what they read.
TEST(TeradataForms, SqlServerSourceUnchanged) {
  // Here compress is a column name, so it must not be removed as a clause.
  const TeradataCase cases[] = {
      {SQL_POSTGRESQL, "CREATE TABLE t (a INT, compress INT);", "CREATE TABLE t (a INT, compress INT);"},
      {SQL_POSTGRESQL, "SELECT a FROM t WHERE a = b;", "SELECT a FROM t WHERE a = b;"},
      {SQL_POSTGRESQL, "CREATE TABLE t (a INT NOT NULL, b VARCHAR(10));", "CREATE TABLE t (a INT NOT NULL, b VARCHAR(10));"},
  };
  for (const TeradataCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, c.input, c.target), c.expected);
  }
}

// On T-SQL text the readers these dialects share with it find nothing: each
// answers false, and reading goes on at the token after the one it was given
// (or at the first when it was given none); the text is left as written.
TEST(TeradataForms, SqlServerHooksGiveBack) {
  struct HookCase {
    const char* name;
    const char* text;
    std::function<bool(SqlParser&, Token*)> call;  // gets the first token, or null
    // True for readers that take an already read token as their argument; the others start by
    // reading the next token themselves.
    bool given_first;
  };
  // The texts either lack the reader's keyword or begin with it and go on in a form it does not
  // accept, such as INTO followed by a parenthesis.
  const HookCase cases[] = {
      {"table options", "(a INT)", [](SqlParser& p, Token*) { return p.ParseTeradataTableOptions(); }, false},
      {"COMPRESS", "NOT NULL", [](SqlParser& p, Token* t) { return p.ParseCompressClause(t); }, true},
      {"COLLECT", "COLLECT x", [](SqlParser& p, Token* t) { return p.ParseCollectStatistics(t); }, true},
      {"HELP", "HELP x", [](SqlParser& p, Token* t) { return p.ParseHelpStatistics(t); }, true},
      {"INTO TEMP", "FROM t", [](SqlParser& p, Token*) { return p.ParseSelectIntoTemp(nullptr); }, false},
      {"INTO without a table", "INTO (", [](SqlParser& p, Token*) { return p.ParseSelectIntoTemp(nullptr); }, false},
      {"RETURNING", "x", [](SqlParser& p, Token*) { return p.ParseReturningList(nullptr); }, false},
      {"EXECUTE PROCEDURE", "p", [](SqlParser& p, Token*) { return p.ParseExecuteProcedureCall(); }, false},
      {"UPDATE", "UPDATE t SET a = 1", [](SqlParser& p, Token* t) { return p.ParseUpdateStatistics(t); }, true},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_sqlparser::Scan scan(c.text, SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    Token* first = p.GetNextToken();
    Token* expected_next = first;
    // For "COLLECT x" the reader is handed COLLECT, so x is read only to learn which token must
    // follow, then pushed back. For "(a INT)" the parenthesis itself is pushed back, and the
    // reader starts from it.
    if (c.given_first) {
      expected_next = p.GetNextToken();
      p.PushBack(expected_next);
    } else {
      p.PushBack(first);
    }
    EXPECT_FALSE(c.call(p, c.given_first ? first : nullptr));
    // Compares token pointers, so the very same token must come back, not merely one with equal
    // text.
    EXPECT_EQ(p.GetNextToken(), expected_next);
    // Reads the remaining tokens so that the output can be compared with the entire input.
    scan.ReadAll();
    EXPECT_EQ(scan.Output(), c.text);
  }
}

}  // namespace
