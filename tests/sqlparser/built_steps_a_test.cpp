// Steps for other dialect pairs: QUALIFY and row limits of queries, RETURN
// ... WITH RESUME, and RAISE for target Oracle.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;

// For QUALIFY, the window expression joins the select list as rn and the comparison moves to an
// outer WHERE, because a window function cannot stand in the WHERE of its own query. The inner
// WHERE b > 0 stays inside, so ranks are still given after filtering. With no comparison after the
// window expression there is nothing to test outside, and the statement stays as written.
TEST(QueryRowLimits, QualifyAndOracleRowLimit) {
  // Oracle numbers rows before it sorts, groups or removes duplicates. A plain TOP 5 can therefore
  // become rownum <= 5 in the query's own WHERE, but with ORDER BY, GROUP BY or DISTINCT the query
  // is wrapped first and the limit put outside; otherwise it would pick rows too early. TOP 10
  // PERCENT takes 10/100 of a COUNT(*) over the same FROM and WHERE, and 100 PERCENT limits
  // nothing and disappears. TOP 1 without a table yields one row anyway, so it needs FROM dual and
  // no rownum.
  const DialectCase cases[] = {
      // QUALIFY of Teradata: the window expression becomes the column rn.
      {SQL_TERADATA, SQL_POSTGRESQL, "SELECT a, b FROM t QUALIFY ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) = 1;",
       "SELECT * FROM (SELECT a, b, ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) rn FROM t) WHERE rn = 1;"},
      {SQL_TERADATA, SQL_ORACLE, "SELECT a FROM t WHERE b > 0 QUALIFY RANK() OVER (ORDER BY b DESC) <= 3;",
       "SELECT * FROM (SELECT a, RANK() OVER (ORDER BY b DESC) rn FROM t WHERE b > 0) WHERE rn <= 3;"},
      {SQL_TERADATA, SQL_POSTGRESQL, "SELECT a FROM t QUALIFY ROW_NUMBER() OVER (ORDER BY a);",
       "SELECT a FROM t QUALIFY ROW_NUMBER() OVER (ORDER BY a);"},
      {SQL_TERADATA, SQL_TERADATA, "SELECT a, b FROM t QUALIFY ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) = 1;",
       "SELECT a, b FROM t QUALIFY ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) = 1;"},
      // Row limits for target Oracle.
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT TOP 10 a FROM t WHERE b = 1;", "SELECT a FROM t WHERE b = 1 AND rownum <= 10;"},
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT TOP 5 a FROM t;", "SELECT a FROM t WHERE rownum <= 5;"},
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT TOP 10 a FROM t ORDER BY a;",
       "SELECT * FROM (SELECT a FROM t ORDER BY a) WHERE rownum <= 10;"},
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT TOP 10 PERCENT a FROM t WHERE b = 1;",
       "SELECT a FROM t WHERE b = 1 AND rownum <= 10/100 * \n (SELECT COUNT(*) FROM t WHERE b = 1);"},
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT TOP 100 PERCENT a FROM t;", "SELECT a FROM t;"},
      // An OR keeps its operands together; grouped rows are counted after grouping.
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT TOP 3 a FROM t WHERE b = 1 OR c = 2;",
       "SELECT a FROM t WHERE (b = 1 OR c = 2) AND rownum <= 3;"},
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT TOP 3 a, COUNT(*) FROM t GROUP BY a;",
       "SELECT * FROM (SELECT a, COUNT(*) FROM t GROUP BY a) WHERE rownum <= 3;"},
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT DISTINCT TOP 3 a FROM t;", "SELECT * FROM (SELECT DISTINCT a FROM t) WHERE rownum <= 3;"},
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT a FROM t WHERE a IN (SELECT TOP 1 b FROM u ORDER BY b);",
       "SELECT a FROM t WHERE a IN (SELECT * FROM (SELECT b FROM u ORDER BY b) WHERE rownum <= 1);"},
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE PROCEDURE p AS SELECT TOP 10 a FROM t ORDER BY a;",
       "CREATE OR REPLACE PROCEDURE p (cur OUT SYS_REFCURSOR) AS\nBEGIN OPEN cur FOR SELECT * FROM (SELECT a FROM t ORDER BY a) "
       "WHERE rownum <= 10;\nEND;"},
      {SQL_SQLSERVER, SQL_ORACLE, "SELECT TOP 1 1;", "SELECT 1 FROM dual;"},
      {SQL_ORACLE, SQL_ORACLE, "SELECT a FROM t WHERE rownum <= 10;", "SELECT a FROM t WHERE rownum <= 10;"},
      {SQL_DB2, SQL_ORACLE, "SELECT a FROM t FETCH FIRST 5 ROWS ONLY;", "SELECT a FROM t WHERE rownum <= 5;"},
      {SQL_MYSQL, SQL_ORACLE, "SELECT a FROM t WHERE b = 1 LIMIT 7;", "SELECT a FROM t WHERE b = 1 AND rownum <= 7;"},
      // Other targets keep TOP.
      {SQL_SQLSERVER, SQL_SQLSERVER, "SELECT TOP 10 a FROM t WHERE b = 1;", "SELECT TOP 10 a FROM t WHERE b = 1;"},
  };
  // A row gives source dialect, target dialect, input and expected text. Rows with the same
  // dialect on both sides guard against rewriting what the target already understands.
  ExpectDialects(cases);
}

// RETURN ... WITH RESUME hands out one row and then goes on after it, so a plain RETURN, which
// ends the routine, cannot replace it. Oracle gets a pipelined function with PIPE ROW, SQL Server
// an INSERT into the table variable named in RETURNS.
TEST(ResumeReturn, RowOfTheResult) {
  // The types p_row and p_tab come before the function because its header and body use them.
  // Result columns x and y become cx and cy, and RETURN a, a + 1 fills them in that order as
  // p_row(a, a + 1).
  const DialectCase cases[] = {
      {SQL_INFORMIX, SQL_ORACLE, "CREATE PROCEDURE p(a INT) RETURNING INT AS x, INT AS y;\nRETURN a, a + 1 WITH RESUME;\nEND PROCEDURE;",
       "-- Row and table types for pipelined function\nCREATE OR REPLACE TYPE p_row AS OBJECT (cx NUMBER(10), cy NUMBER(10));\n/\n"
       "CREATE OR REPLACE TYPE p_tab AS TABLE OF p_row;\n/\n\nCREATE OR REPLACE FUNCTION p(a NUMBER) RETURN p_tab PIPELINED IS \n"
       "BEGIN\nPIPE ROW (p_row(a, a + 1));\nEND ;"},
      {SQL_INFORMIX, SQL_SQLSERVER, "CREATE PROCEDURE p(a INT) RETURNING INT AS x;\nRETURN a WITH RESUME;\nEND PROCEDURE;",
       "CREATE FUNCTION p(@a INT) RETURNS @p_tab TABLE (cx INT) AS \nINSERT INTO @p_tab VALUES (@a);\nEND ;"},
      {SQL_INFORMIX, SQL_INFORMIX, "CREATE PROCEDURE p(a INT) RETURNING INT;\nRETURN a WITH RESUME;\nEND PROCEDURE;",
       "CREATE PROCEDURE p(a INT) RETURNING INT;\nRETURN a WITH RESUME;\nEND PROCEDURE;"},
  };
  ExpectDialects(cases);
}

TEST(RaiseForOracle, NoticeAndException) {
  // The literal is cut at each % and the arguments are joined in by position: 'bad % of %' with a,
  // b gives 'bad ' || a || ' of ' || b. No empty string is added after a final %. A literal
  // without % or a bare operand passes through whole.
  const DialectCase cases[] = {
      {SQL_POSTGRESQL, SQL_ORACLE, "RAISE NOTICE 'x %', a;", "DBMS_OUTPUT.PUT_LINE('x ' || a);"},
      {SQL_DB2, SQL_ORACLE, "RAISE NOTICE 'x %', a;", "DBMS_OUTPUT.PUT_LINE('x ' || a);"},
      {SQL_DB2, SQL_ORACLE, "RAISE NOTICE x;", "DBMS_OUTPUT.PUT_LINE(x);"},
      {SQL_POSTGRESQL, SQL_ORACLE, "RAISE NOTICE 'done';", "DBMS_OUTPUT.PUT_LINE('done');"},
      {SQL_POSTGRESQL, SQL_ORACLE, "RAISE EXCEPTION 'bad % of %', a, b;",
       "RAISE_APPLICATION_ERROR('bad ' || a || ' of ' || b);"},
      {SQL_POSTGRESQL, SQL_POSTGRESQL, "RAISE NOTICE 'x %', a;", "RAISE NOTICE 'x %', a;"},
  };
  ExpectDialects(cases);
}

// T-SQL keeps its own forms: RowNum is a column.
TEST(BuiltStepsTsql, Unchanged) {
  // Oracle's rownum has the same name but for letter case, so a rewrite that went by the name
  // alone would damage this filter.
  const DialectCase cases[] = {
      {SQL_SQLSERVER, SQL_POSTGRESQL, "SELECT a FROM t WHERE RowNum > 10;", "SELECT a FROM t WHERE RowNum > 10;"},
  };
  ExpectDialects(cases);
}

// A procedure that returns result sets gets one OUT SYS_REFCURSOR parameter
// per returned cursor, after its own parameters.
TEST(RefCursorParameters, OnePerReturnedCursor) {
  // Unnamed T-SQL queries take cur, then cur2, in the order they appear; DB2 cursors keep their
  // own names, lose their DECLARE and take their query at OPEN. The new parameters need a list to
  // go in: one is created for a bare p, parentheses are put around @a INT=5, @b INT = 6, and an
  // empty p() is filled. A procedure that just runs an UPDATE returns no rows and gets no cursor.
  const DialectCase cases[] = {
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE PROCEDURE p AS BEGIN SELECT a FROM t END", "CREATE OR REPLACE PROCEDURE p (cur OUT SYS_REFCURSOR) AS BEGIN OPEN cur FOR SELECT a FROM t; END;\n /"},
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE PROCEDURE p @a INT=5, @b INT = 6 AS BEGIN SELECT a FROM t; SELECT b FROM u; END", 
       "CREATE OR REPLACE PROCEDURE p ( va NUMBER DEFAULT 5, vb NUMBER DEFAULT 6, cur OUT SYS_REFCURSOR, cur2 OUT SYS_REFCURSOR) AS "
       "BEGIN OPEN cur FOR SELECT a FROM t; OPEN cur2 FOR SELECT b FROM u; END;\n /"},
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE PROCEDURE p (@a INT) AS SELECT a FROM t WHERE a = @a", 
       "CREATE OR REPLACE PROCEDURE p (va NUMBER, cur OUT SYS_REFCURSOR) AS\nBEGIN OPEN cur FOR SELECT a FROM t WHERE a = va;\nEND;"},
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE PROCEDURE p @a INT AS UPDATE t SET a = @a", "CREATE OR REPLACE PROCEDURE p ( va NUMBER) AS\nBEGIN UPDATE t SET a = va;\nEND;"},
      {SQL_DB2, SQL_ORACLE,
       "CREATE PROCEDURE p()\nBEGIN\nDECLARE c1 CURSOR WITH RETURN FOR SELECT a FROM t;\nDECLARE c2 CURSOR WITH RETURN FOR SELECT b FROM u;\n"
       "OPEN c1;\nOPEN c2;\nEND",
       "CREATE OR REPLACE PROCEDURE p (c1 OUT SYS_REFCURSOR, c2 OUT SYS_REFCURSOR)\nIS\nBEGIN\nOPEN c1 FOR SELECT a FROM t;\n"
       "OPEN c2 FOR SELECT b FROM u;\nEND;\n/"},
      {SQL_DB2, SQL_ORACLE,
       "CREATE PROCEDURE p(IN x INT)\nBEGIN\nDECLARE c1 CURSOR WITH RETURN FOR SELECT a FROM t;\nDECLARE c2 CURSOR WITH RETURN FOR SELECT b FROM u;\n"
       "OPEN c1;\nOPEN c2;\nEND",
       "CREATE OR REPLACE PROCEDURE p(x IN NUMBER, c1 OUT SYS_REFCURSOR, c2 OUT SYS_REFCURSOR)\nIS\nBEGIN\nOPEN c1 FOR SELECT a FROM t;\n"
       "OPEN c2 FOR SELECT b FROM u;\nEND;\n/"},
  };
  ExpectDialects(cases);
}

}  // namespace
