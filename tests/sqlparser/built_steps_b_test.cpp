// Statement forms for other dialect pairs: INSERT for SQL Server and Oracle,
// the Teradata UPDATE and DELETE as MERGE, declared global temporary tables
// for Oracle, prepared statements run by EXECUTE, and the Informix FOREACH
// query followed by the loop's statements.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;

// Rows are joined with UNION ALL because UNION would drop duplicates that VALUES inserts. New
// keywords follow the letter case of the statement, and the line break between two rows is kept.
TEST(BuiltStepsB, InsertAndUpdateForOtherTargets) {
  // For SQL Server the column id and its value t_seq.nextval must leave together, whether first or
  // last in their lists, or the remaining values would shift to the wrong columns. RETURNING id
  // INTO v_id becomes a second statement that reads SCOPE_IDENTITY(). A RETURNING with nothing
  // after it is left untouched.
  const DialectCase cases[] = {
      // Several rows become one query for Oracle; one row keeps VALUES.
      {SQL_DB2, SQL_ORACLE, "INSERT INTO t VALUES (1), (2);",
       "INSERT INTO t SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual;"},
      {SQL_DB2, SQL_ORACLE, "INSERT INTO t (a, b) VALUES (1, 'x'), (2, 'y');",
       "INSERT INTO t (a, b) SELECT 1, 'x' FROM dual UNION ALL SELECT 2, 'y' FROM dual;"},
      {SQL_DB2, SQL_ORACLE, "insert into t values (1),\n(2);",
       "insert into t select 1 from dual union all\nselect 2 from dual;"},
      {SQL_DB2, SQL_ORACLE, "INSERT INTO t VALUES (1);", "INSERT INTO t VALUES (1);"},
      {SQL_SQLSERVER, SQL_ORACLE, "INSERT INTO t (a) VALUES (1), (2);",
       "INSERT INTO t (a) SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual;"},
      // SQL Server: the identity column fills itself; RETURNING reads it.
      {SQL_ORACLE, SQL_SQLSERVER, "INSERT INTO t (id, a) VALUES (t_seq.nextval, 1) RETURNING id INTO v_id;",
       "INSERT INTO t (a) VALUES (1); SET @v_id = SCOPE_IDENTITY();"},
      {SQL_ORACLE, SQL_SQLSERVER, "INSERT INTO t (a, id) VALUES (1, t_seq.nextval);", "INSERT INTO t (a) VALUES (1);"},
      {SQL_ORACLE, SQL_SQLSERVER, "INSERT INTO t (a) VALUES (1) RETURNING", "INSERT INTO t (a) VALUES (1) RETURNING"},
      // The Teradata UPDATE with a FROM list as MERGE.
      {SQL_TERADATA, SQL_DIALECT_15, "UPDATE a FROM t1 a, t2 b SET x = b.y WHERE a.k = b.k;",
       "MERGE INTO t1 a USING (SELECT * FROM t2) b ON a.k = b.k WHEN MATCHED THEN UPDATE SET x = b.y;"},
      {SQL_TERADATA, SQL_DIALECT_15, "UPDATE a FROM t1 a, t2 b SET x = b.y;",
       "MERGE INTO t1 a USING (SELECT * FROM t2) b WHEN MATCHED THEN UPDATE SET x = b.y;"},
      {SQL_TERADATA, SQL_POSTGRESQL, "UPDATE a FROM t1 a, t2 b SET x = b.y WHERE a.k = b.k;",
       "UPDATE a FROM t1 a, t2 b SET x = b.y WHERE a.k = b.k;"},
      // The T-SQL road keeps its rows.
      {SQL_SQLSERVER, SQL_POSTGRESQL, "INSERT INTO t (a) VALUES (1), (2);", "INSERT INTO t (a) VALUES (1), (2);"},
  };
  // In the Teradata rows the first table, t1 a, becomes the MERGE target and t2 the source query
  // under its alias b, so b.y and b.k still resolve. The WHERE condition moves to ON, ahead of the
  // SET list.
  ExpectDialects(cases);
}

// PL/SQL takes no CREATE TABLE as a plain statement in a body, so the table is created in front of
// the procedure. The session qualifier is dropped both there and in the INSERT, so the two still
// name the same table.
TEST(BuiltStepsB, DeclareGlobalTemporaryTableForOracle) {
  // DEFINITION ONLY and WITH NO DATA copy columns without rows, which the false condition 1=0
  // achieves. It becomes a WHERE of its own or is added to the existing one, as in b = 1 AND 1=0.
  // ON COMMIT PRESERVE ROWS moves ahead of AS when a query follows, but stays behind a column
  // list.
  const DialectCase cases[] = {
      {SQL_DB2, SQL_ORACLE,
       "CREATE PROCEDURE p ()\nBEGIN\n  DECLARE GLOBAL TEMPORARY TABLE session.tmp AS (SELECT a FROM t) DEFINITION ONLY "
       "ON COMMIT PRESERVE ROWS;\n  INSERT INTO session.tmp SELECT a FROM t;\nEND",
       "CREATE GLOBAL TEMPORARY TABLE tmp ON COMMIT PRESERVE ROWS AS (SELECT a FROM t WHERE 1=0);\n\n"
       "CREATE OR REPLACE PROCEDURE p\nIS\nBEGIN\n  INSERT INTO tmp SELECT a FROM t;\nEND;\n/"},
      {SQL_DB2, SQL_ORACLE,
       "CREATE PROCEDURE p ()\nBEGIN\n  DECLARE GLOBAL TEMPORARY TABLE session.tmp AS (SELECT a FROM t WHERE b = 1) "
       "WITH NO DATA;\nEND",
       "CREATE GLOBAL TEMPORARY TABLE tmp AS (SELECT a FROM t WHERE b = 1 AND 1=0);\n\n"
       "CREATE OR REPLACE PROCEDURE p\nIS\nBEGIN\nEND;\n/"},
      {SQL_DB2, SQL_ORACLE,
       "CREATE PROCEDURE p ()\nBEGIN\n  DECLARE GLOBAL TEMPORARY TABLE session.tmp (a INT) ON COMMIT PRESERVE ROWS;\nEND",
       "CREATE GLOBAL TEMPORARY TABLE tmp (a NUMBER(10)) ON COMMIT PRESERVE ROWS;\n\n"
       "CREATE OR REPLACE PROCEDURE p\nIS\nBEGIN\nEND;\n/"},
      // Outside a routine the statement stays where it is.
      {SQL_DB2, SQL_ORACLE, "DECLARE GLOBAL TEMPORARY TABLE session.tmp (a INT);",
       "CREATE GLOBAL TEMPORARY TABLE tmp (a NUMBER(10));"},
  };
  ExpectDialects(cases);
}

// The name s stands for a statement, not a variable, so Oracle could not run it by that name. The
// PREPARE disappears, and EXECUTE s runs the operand it was prepared from, v.
TEST(BuiltStepsB, ExecutePreparedStatement) {
  const DialectCase cases[] = {
      {SQL_DB2, SQL_ORACLE,
       "CREATE PROCEDURE p (IN v VARCHAR(100))\nBEGIN\n  PREPARE s FROM v;\n  EXECUTE s;\nEND",
       "CREATE OR REPLACE PROCEDURE p (v IN VARCHAR2)\nIS\nBEGIN\n  EXECUTE IMMEDIATE v;\nEND;\n/"},
      {SQL_DB2, SQL_ORACLE, "PREPARE s FROM v;\nEXECUTE s;", "EXECUTE IMMEDIATE v;"},
      // Not prepared: the operand runs as it is.
      {SQL_DB2, SQL_ORACLE, "EXECUTE v;", "EXECUTE IMMEDIATE v;"},
      {SQL_DB2, SQL_POSTGRESQL,
       "CREATE PROCEDURE p (IN v VARCHAR(100))\nBEGIN\n  PREPARE s FROM v;\n  EXECUTE s;\nEND",
       "CREATE OR REPLACE PROCEDURE p (v VARCHAR(100))\nAS $$\nBEGIN\n  PREPARE s FROM v;\n  EXECUTE s;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  // The PostgreSQL row keeps PREPARE and EXECUTE as a pair; dropping just one would break the
  // other.
  ExpectDialects(cases);
}

// The first table of the list, t1 a, becomes the target and the others become source queries under
// their own aliases, so the condition can move to ON word for word. With t2 b and t3 c there are
// two such queries, separated by a comma.
TEST(BuiltStepsB, DeleteWithTableListAsMerge) {
  // A DELETE from a single table has nothing to merge with and stays as it is.
  const DialectCase cases[] = {
      {SQL_TERADATA, SQL_DIALECT_15, "DELETE t FROM t1 a, t2 b WHERE a.k = b.k;",
       "MERGE INTO t1 a USING (SELECT * FROM t2) b ON a.k = b.k\nWHEN MATCHED THEN DELETE;"},
      {SQL_TERADATA, SQL_DIALECT_15, "delete t from t1 a, t2 b where a.k = b.k;",
       "merge into t1 a using (select * from t2) b on a.k = b.k\nwhen matched then delete;"},
      {SQL_TERADATA, SQL_DIALECT_15, "DELETE FROM t FROM t1 a, t2 b, t3 c WHERE a.k = b.k AND a.k = c.k;",
       "MERGE INTO t1 a USING (SELECT * FROM t2) b, (SELECT * FROM t3) c ON a.k = b.k AND a.k = c.k\n"
       "WHEN MATCHED THEN DELETE;"},
      {SQL_TERADATA, SQL_DIALECT_15, "DELETE t FROM t1 a, t2 b;",
       "MERGE INTO t1 a USING (SELECT * FROM t2) b\nWHEN MATCHED THEN DELETE;"},
      {SQL_TERADATA, SQL_DIALECT_15, "DELETE FROM t1 WHERE k = 1;", "DELETE FROM t1 WHERE k = 1;"},
      // Joined tables are no list for MERGE: the statement keeps its form.
      {SQL_SQLSERVER, SQL_DIALECT_15, "DELETE t FROM t JOIN u ON t.k = u.k WHERE u.x = 1;",
       "DELETE t FROM t JOIN u ON t.k = u.k WHERE u.x = 1;"},
  };
  ExpectDialects(cases);
}

// No semicolon ends the FOREACH query, so the word after FROM t could be read as an alias of t.
// The query has to stop before the loop's first statement, or LOOP would land in the wrong place.
TEST(BuiltStepsB, InformixForeachQueryEndsBeforeTheLoopBody) {
  // The loop bodies start with LET and IF to try two such words. INTO x leaves the query and
  // becomes the loop variable in FOR x IN. The LET after END FOREACH shows that conversion carries
  // on once the loop is closed.
  const DialectCase cases[] = {
      {SQL_INFORMIX, SQL_POSTGRESQL,
       "CREATE PROCEDURE p()\nDEFINE x INT;\nFOREACH SELECT a INTO x FROM t\n  LET x = x + 1;\nEND FOREACH;\n"
       "LET x = x + 1;\nEND PROCEDURE;",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n\nDECLARE x INT;\nBEGIN\nFOR x IN SELECT a FROM t LOOP\n  x := x + 1;\n"
       "END LOOP;\nx := x + 1;\nEND ;\n$$ LANGUAGE plpgsql;"},
      {SQL_INFORMIX, SQL_POSTGRESQL,
       "CREATE PROCEDURE p()\nDEFINE x INT;\nFOREACH SELECT a INTO x FROM t\n  IF x > 1 THEN\n    LET x = 0;\n  END IF;\n"
       "END FOREACH;\nEND PROCEDURE;",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n\nDECLARE x INT;\nBEGIN\nFOR x IN SELECT a FROM t LOOP\n  IF x > 1 THEN\n"
       "    x := 0;\n  END IF;\nEND LOOP;\nEND ;\n$$ LANGUAGE plpgsql;"},
      // A real alias still counts.
      {SQL_INFORMIX, SQL_POSTGRESQL, "SELECT l.a FROM t l;", "SELECT l.a FROM t l;"},
  };
  ExpectDialects(cases);
}

}  // namespace
