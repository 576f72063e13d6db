// Informix: FREE, RETURNING and RETURN, MATCHES, DBINFO serials, SELECT ...
// INTO TEMP, FRAGMENT BY, SET and UPDATE STATISTICS.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/parser_access.h"
#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutineFrom;
using testing_sqlparser::ExpectBodies;

// Informix statements and routines are converted and their full output compared, mostly for
// Oracle, with PostgreSQL and SQL Server rows where the result differs. A second table feeds T-SQL
// through the same conversion, since words such as MATCHES or RETURN occur there too and must not
// be taken for the Informix forms. The FREE test uses ExpectBodies instead, which takes its
// dialects as options for a whole table.
struct InformixCase {
  SqlDialect target;
  const char* input;
  const char* expected;
};

TEST(Cursor, FreeIsRemovedForOracle) {
  const Case cases[] = {
      {"FREE c;", ""},
  };
  ExpectBodies(cases, {.source = SQL_INFORMIX, .target = SQL_ORACLE});
  // With no target named, FREE stays, which ties its removal to the Oracle target and not to the
  // Informix source.
  const Case keep[] = {
      {"FREE c;", "FREE c;"},
  };
  ExpectBodies(keep, {.source = SQL_INFORMIX});
}

TEST(InformixForms, Convert) {
  // A RETURNING list with names becomes OUT parameters prefixed with p, and RETURN a, b is split
  // by position into px := a and py := b. WITH RESUME instead makes a pipelined function: AS x
  // becomes column cx of p_row, and each RETURN pipes one row. DBINFO('sqlca.sqlerrd1') depends on
  // the INSERT before it: table t gives t_seq.currval, while another DBINFO argument stays as
  // written. INTO TEMP creates the table in a plain script but becomes INSERT INTO tt inside a
  // procedure, where PL/SQL accepts no direct CREATE TABLE.
  const InformixCase cases[] = {
      {SQL_POSTGRESQL, "CREATE FUNCTION f(a INT) RETURNING INTEGER;\nRETURN a;\nEND FUNCTION;", "CREATE OR REPLACE  FUNCTION f(a INT) RETURNS INTEGER AS $$\n\nBEGIN\nRETURN a;\nEND ;\n$$ LANGUAGE plpgsql;"},
      {SQL_ORACLE, "CREATE FUNCTION f(a INT) RETURNING VARCHAR(10);\nRETURN a;\nEND FUNCTION;", "CREATE OR REPLACE  FUNCTION f(a NUMBER) RETURN VARCHAR2 IS \nBEGIN\nRETURN a;\nEND ;"},
      {SQL_ORACLE, "CREATE PROCEDURE p(a INT) RETURNING INT AS x, INT AS y;\nRETURN a, b;\nEND PROCEDURE;", "CREATE OR REPLACE PROCEDURE p(a NUMBER, px OUT NUMBER, py OUT NUMBER) IS \nBEGIN\npx := a; py := b;\nEND ;"},
      {SQL_ORACLE, "CREATE PROCEDURE p(a INT) RETURNING INT, INT;\nRETURN a, b;\nEND PROCEDURE;", "CREATE OR REPLACE PROCEDURE p(a NUMBER, OUT NUMBER, OUT NUMBER) IS \nBEGIN\n := a;  := b;\nEND ;"},
      {SQL_ORACLE, "CREATE PROCEDURE p(a INT) RETURNING INT AS x;\nRETURN a WITH RESUME;\nEND PROCEDURE;", "-- Row and table types for pipelined function\nCREATE OR REPLACE TYPE p_row AS OBJECT (cx NUMBER(10));\n/\nCREATE OR REPLACE TYPE p_tab AS TABLE OF p_row;\n/\n\nCREATE OR REPLACE FUNCTION p(a NUMBER) RETURN p_tab PIPELINED IS \nBEGIN\nPIPE ROW (p_row(a));\nEND ;"},
      {SQL_SQLSERVER, "CREATE PROCEDURE p(a INT) RETURNING INT AS x;\nRETURN a WITH RESUME;\nEND PROCEDURE;", "CREATE FUNCTION p(@a INT) RETURNS @p_tab TABLE (cx INT) AS \nINSERT INTO @p_tab VALUES (@a);\nEND ;"},
      {SQL_ORACLE, "SELECT a FROM t WHERE x NOT MATCHES 'a*';", "SELECT a FROM t WHERE NOT REGEXP_LIKE(x, 'a*');"},
      {SQL_ORACLE, "SELECT a FROM t WHERE x MATCHES 'a*';", "SELECT a FROM t WHERE REGEXP_LIKE(x, 'a*');"},
      {SQL_POSTGRESQL, "SELECT a FROM t WHERE x MATCHES 'a*';", "SELECT a FROM t WHERE x MATCHES 'a*';"},
      {SQL_ORACLE, "CREATE PROCEDURE p()\nINSERT INTO t VALUES (0);\nLET v = DBINFO('sqlca.sqlerrd1');\nEND PROCEDURE;", "CREATE OR REPLACE PROCEDURE p IS \nBEGIN\nINSERT INTO t VALUES (0);\nSELECT t_seq.currval INTO v FROM dual;\nEND ;"},
      {SQL_ORACLE, "CREATE PROCEDURE p()\nLET v = DBINFO('other');\nEND PROCEDURE;", "CREATE OR REPLACE PROCEDURE p IS \nBEGIN\nv := DBINFO('other');\nEND ;"},
      {SQL_ORACLE, "SELECT a FROM t INTO TEMP tt;", "CREATE GLOBAL TEMPORARY TABLE tt ON COMMIT PRESERVE ROWS AS\nSELECT a FROM t;"},
      {SQL_ORACLE, "SELECT a FROM t INTO RAW tt;", "CREATE TABLE tt AS\nSELECT a FROM t;"},
      {SQL_ORACLE, "CREATE PROCEDURE p()\nSELECT a FROM t INTO TEMP tt WITH NO LOG;\nEND PROCEDURE;", "CREATE OR REPLACE PROCEDURE p IS \nBEGIN\nINSERT INTO tt\nSELECT a FROM t;\nEND ;"},
      {SQL_POSTGRESQL, "SELECT a FROM t INTO TEMP tt;", "SELECT a FROM t INTO TEMP tt;"},
      {SQL_ORACLE, "CREATE TABLE t (a INT) FRAGMENT BY HASH (a);", "CREATE TABLE t (a NUMBER(10)) PARTITION BY HASH (a);"},
      {SQL_ORACLE, "SET ISOLATION TO DIRTY READ;", "/* SET ISOLATION TO DIRTY READ; */"},
      {SQL_ORACLE, "SET EXPLAIN FILE TO 'x.out' WITH APPEND;", "/* SET EXPLAIN FILE TO 'x.out' WITH APPEND; */"},
      {SQL_ORACLE, "SET LOCK MODE TO WAIT;", "SET LOCK MODE TO WAIT;"},
      {SQL_ORACLE, "UPDATE STATISTICS HIGH FOR TABLE t RESOLUTION 1 2;", "/* UPDATE STATISTICS HIGH FOR TABLE t RESOLUTION 1 2; */"},
      {SQL_POSTGRESQL, "UPDATE STATISTICS FOR TABLE t;", "UPDATE STATISTICS FOR TABLE t;"},
  };
  // Single statements and complete routines share this loop, as ConvertRoutineFrom accepts both.
  for (const InformixCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutineFrom(SQL_INFORMIX, c.input, c.target), c.expected);
  }
}

// T-SQL reaches the MATCHES, RETURNING and INTO TEMP readers' callers; they give back what they read.
TEST(InformixForms, SqlServerSourceUnchanged) {
  // The column named matches appears both in the select list and before an equals sign, so the
  // word alone must not start a REGEXP_LIKE rewrite. INTO #t and RETURN @a still get their T-SQL
  // conversions: a temporary table made from the query, and a return_status parameter set through
  // COALESCE(va, 0). The plain UPDATE checks that a missing STATISTICS leaves the statement
  // untouched.
  const InformixCase cases[] = {
      {SQL_POSTGRESQL, "SELECT a INTO #t FROM t;", "CREATE TEMPORARY TABLE \"#t\" AS SELECT a FROM t;"},
      {SQL_POSTGRESQL, "CREATE PROCEDURE p @a INT AS RETURN @a;", "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT return_status INT DEFAULT 0) AS $$\nBEGIN\n  return_status := 0; return_status := COALESCE(va, 0); RETURN;\nEND;\n$$ LANGUAGE plpgsql;"},
      {SQL_POSTGRESQL, "SELECT matches FROM t WHERE matches = 1;", "SELECT matches FROM t WHERE matches = 1;"},
      {SQL_POSTGRESQL, "UPDATE t SET a = 1;", "UPDATE t SET a = 1;"},
  };
  for (const InformixCase& c : cases) {
    SCOPED_TRACE(c.input);
    // The source is the one difference from the loop above; it decides whether the Informix
    // readers apply.
    EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, c.input, c.target), c.expected);
  }
}

}  // namespace
