// Oracle DDL clauses: STORAGE, LOB storage, partitioning, database links,
// ALTER ... COMPILE, supplemental log groups and identity sequences.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;
using testing_sqlparser::Scan;

// Oracle DDL clauses are converted in whole statements and the outputs compared exactly, usually
// once for a foreign target that drops or rewrites the clause and once for Oracle, which mostly
// keeps it. A further test turns the direction around and expects a sequence and trigger for a
// T-SQL identity column. The last test protects T-SQL input: the clause readers are called
// directly on near misses, must answer false and must leave the token position and text as they
// were, and neighbouring statements must convert as usual.
TEST(OracleDdlClauses, StorageAndLobStorage) {
  // For PostgreSQL the physical clauses go together with a TABLESPACE that follows them, whether
  // they stand on a table, an index or a LOB column. The LOB rows vary what may come after STORE
  // AS: a storage kind with a segment name and a list, a name alone, or a list alone. STORAGE
  // appears there in two meanings, as ENABLE STORAGE IN ROW and as a nested STORAGE (...) list,
  // and the reader has to get past both to find the closing parenthesis.
  const DialectCase cases[] = {
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE TABLE t (a INT) STORAGE (INITIAL 64K NEXT 1M MAXEXTENTS UNLIMITED);",
       "CREATE TABLE t (a INT);"},
      {SQL_ORACLE, SQL_ORACLE, "CREATE TABLE t (a INT) STORAGE (INITIAL 64K NEXT 1M MAXEXTENTS UNLIMITED);",
       "CREATE TABLE t (a INT) STORAGE (INITIAL 64K NEXT 1M MAXEXTENTS UNLIMITED);"},
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE TABLE t (a INT) STORAGE (MINEXTENTS 1 PCTINCREASE 0 FREELISTS 2 FREELIST GROUPS 1 BUFFER_POOL KEEP "
       "FLASH_CACHE NONE CELL_FLASH_CACHE DEFAULT) TABLESPACE users;",
       "CREATE TABLE t (a INT);"},
      // A size without its number stays, with the parentheses' contents.
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE TABLE t (a INT) STORAGE (INITIAL 64K NEXT MAXEXTENTS 4);",
       "CREATE TABLE t (a INT) NEXT;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE INDEX ix ON t (a) STORAGE (INITIAL 64K) TABLESPACE users;",
       "CREATE INDEX ix ON t (a);"},
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE TABLE t (a INT, b CLOB) LOB (b) STORE AS SECUREFILE b_seg (TABLESPACE users ENABLE STORAGE IN ROW "
       "CHUNK 8192 PCTVERSION 10 NOCACHE LOGGING STORAGE (INITIAL 1M));",
       "CREATE TABLE t (a INT, b TEXT);"},
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE TABLE t (a INT, b CLOB) LOB (b) STORE AS b_seg TABLESPACE users;",
       "CREATE TABLE t (a INT, b TEXT);"},
      {SQL_ORACLE, SQL_ORACLE,
       "CREATE TABLE t (a INT, b CLOB) LOB (b) STORE AS BASICFILE (DISABLE STORAGE IN ROW CHUNK 8192);",
       "CREATE TABLE t (a INT, b CLOB) LOB (b) STORE AS BASICFILE (DISABLE STORAGE IN ROW CHUNK 8192);"},
  };
  ExpectDialects(cases);
}

TEST(OracleDdlClauses, Partitioning) {
  // Greenplum writes a range by its end, so VALUES LESS THAN (10) becomes END (10) EXCLUSIVE, and
  // MAXVALUE on a date column becomes DATE '9999-01-01'. Hash partitioning is dropped for it with
  // the partition list or count, leaving DISTRIBUTED RANDOMLY, while LIST partitions pass
  // unchanged. PostgreSQL keeps the LESS THAN form. The Oracle row with ts1 shows that TABLESPACE
  // goes from a partition even for the same dialect, while PCTFREE 5 beside it stays.
  const DialectCase cases[] = {
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE TABLE t (d DATE) PARTITION BY RANGE (d) (PARTITION p1 VALUES LESS THAN (MAXVALUE));",
       "CREATE TABLE t (d TIMESTAMP(0)) PARTITION BY RANGE (d) (PARTITION p1 VALUES LESS THAN (MAXVALUE));"},
      {SQL_ORACLE, SQL_GREENPLUM,
       "CREATE TABLE t (d DATE) PARTITION BY RANGE (d) (PARTITION p0 VALUES LESS THAN (DATE '2020-01-01'), "
       "PARTITION p1 VALUES LESS THAN (MAXVALUE));",
       "CREATE TABLE t (d TIMESTAMP(0)) DISTRIBUTED RANDOMLY PARTITION BY RANGE (d) (PARTITION p0 END (DATE '2020-01-01') EXCLUSIVE, "
       "PARTITION p1 END (DATE '9999-01-01') EXCLUSIVE);"},
      {SQL_ORACLE, SQL_GREENPLUM, "CREATE TABLE t (id INT) PARTITION BY HASH (id) (PARTITION p1, PARTITION p2);",
       "CREATE TABLE t (id INT) DISTRIBUTED RANDOMLY;"},
      {SQL_ORACLE, SQL_GREENPLUM, "CREATE TABLE t (id INT) PARTITION BY HASH (id) PARTITIONS 4;",
       "CREATE TABLE t (id INT) DISTRIBUTED RANDOMLY;"},
      {SQL_ORACLE, SQL_GREENPLUM, "CREATE TABLE t (r CHAR(1)) PARTITION BY LIST (r) "
       "(PARTITION pe VALUES ('E', 'W'), PARTITION pd VALUES (DEFAULT));",
       "CREATE TABLE t (r CHAR(1)) DISTRIBUTED RANDOMLY PARTITION BY LIST (r) (PARTITION pe VALUES ('E', 'W'), PARTITION pd VALUES (DEFAULT));"},
      // Subpartitions: their count goes; for Greenplum a hash subpartitioning
      // goes with its lists and template.
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE TABLE t (d INT, id INT) PARTITION BY RANGE (d) "
       "SUBPARTITION BY HASH (id) SUBPARTITIONS 4 (PARTITION p1 VALUES LESS THAN (10));",
       "CREATE TABLE t (d INT, id INT) PARTITION BY RANGE (d) SUBPARTITION BY HASH (id) "
       "(PARTITION p1 VALUES LESS THAN (10));"},
      {SQL_ORACLE, SQL_GREENPLUM, "CREATE TABLE t (d INT, id INT) PARTITION BY RANGE (d) "
       "SUBPARTITION BY HASH (id) SUBPARTITION TEMPLATE (SUBPARTITION s1, SUBPARTITION s2) "
       "(PARTITION p1 VALUES LESS THAN (10) (SUBPARTITION q1, SUBPARTITION q2));",
       "CREATE TABLE t (d INT, id INT) DISTRIBUTED RANDOMLY PARTITION BY RANGE (d) (PARTITION p1 END (10) EXCLUSIVE);"},
      {SQL_ORACLE, SQL_ORACLE, "CREATE TABLE t (d INT) PARTITION BY RANGE (d) "
       "(PARTITION p1 VALUES LESS THAN (10) TABLESPACE ts1 PCTFREE 5, PARTITION p2 VALUES LESS THAN (MAXVALUE));",
       "CREATE TABLE t (d INT) PARTITION BY RANGE (d) "
       "(PARTITION p1 VALUES LESS THAN (10) PCTFREE 5, PARTITION p2 VALUES LESS THAN (MAXVALUE));"},
      // Indexes: LOCAL goes, its list stays; Greenplum loses both, and a
      // global index's partitioning (its indexes are commented out).
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE INDEX ix ON t (d) LOCAL (PARTITION p1, PARTITION p2);",
       "CREATE INDEX ix ON t (d) (PARTITION p1, PARTITION p2);"},
      {SQL_ORACLE, SQL_ORACLE, "CREATE INDEX ix ON t (d) LOCAL (PARTITION p1, PARTITION p2);",
       "CREATE INDEX ix ON t (d) LOCAL (PARTITION p1, PARTITION p2);"},
      {SQL_ORACLE, SQL_GREENPLUM, "CREATE INDEX ix ON t (d) LOCAL (PARTITION p1, PARTITION p2);",
       "/* CREATE INDEX ix ON t (d) */;"},
      {SQL_ORACLE, SQL_GREENPLUM, "CREATE INDEX ix ON t (d) GLOBAL PARTITION BY RANGE (d) "
       "(PARTITION p1 VALUES LESS THAN (MAXVALUE));",
       "/* CREATE INDEX ix ON t (d) */;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE INDEX ix ON t (d) GLOBAL PARTITION BY RANGE (d) "
       "(PARTITION p1 VALUES LESS THAN (MAXVALUE));",
       "CREATE INDEX ix ON t (d) PARTITION BY RANGE (d) (PARTITION p1 VALUES LESS THAN (MAXVALUE));"},
  };
  ExpectDialects(cases);
}

TEST(OracleDdlClauses, LinksCompileAndSupplementalLogStayAsWritten) {
  // The list elements are plain literals; the loop variable is a string so that the trace can be
  // joined with + and the text compared by value.
  for (const std::string text : {
           "CREATE DATABASE LINK remote CONNECT TO scott IDENTIFIED BY tiger USING 'orcl';\n",
           "CREATE PUBLIC DATABASE LINK remote CONNECT TO CURRENT_USER USING 'orcl';\n",
           "ALTER PACKAGE pkg COMPILE BODY REUSE SETTINGS;\n",
           "ALTER PROCEDURE p COMPILE PLSQL_OPTIMIZE_LEVEL = 2;\n",
           "ALTER FUNCTION f COMPILE;\n",
           "ALTER TABLE t ADD SUPPLEMENTAL LOG GROUP g (a, b) ALWAYS;\n",
       }) {
    // Both targets must return the text unchanged, so reading these statements for PostgreSQL may
    // not alter a word inside them, such as a type name or an option.
    for (SqlDialect target : {SQL_POSTGRESQL, SQL_ORACLE}) {
      SCOPED_TRACE(text + " / target " + std::to_string(target));
      EXPECT_EQ(testing_sqlparser::ConvertRoutineFrom(SQL_ORACLE, text, target), text);
    }
  }
}

TEST(OracleDdlClauses, IdentityColumnForOracle) {
  // The seed and step move into the sequence: IDENTITY(100, 10) gives START WITH 100 INCREMENT BY
  // 10, and a bare IDENTITY gives 1 and 1. The column itself becomes a plain NUMBER(10), and the
  // trigger fills it only when the insert leaves it null, so explicit ids are kept. Sequence and
  // trigger take their names from the table: t_seq and t_seq_tr.
  const DialectCase cases[] = {
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE TABLE t (id INT IDENTITY(100, 10), a INT);",
       "CREATE TABLE t (id NUMBER(10), a NUMBER(10));\n\n-- Generate ID using sequence and trigger\n"
       "CREATE SEQUENCE t_seq START WITH 100 INCREMENT BY 10;\n\nCREATE OR REPLACE TRIGGER t_seq_tr\n"
       " BEFORE INSERT ON t FOR EACH ROW\n WHEN (NEW.id IS NULL)\nBEGIN\n SELECT t_seq.NEXTVAL INTO :NEW.id "
       "FROM DUAL;\nEND;\n/"},
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE TABLE t (id INT IDENTITY, a INT);",
       "CREATE TABLE t (id NUMBER(10), a NUMBER(10));\n\n-- Generate ID using sequence and trigger\n"
       "CREATE SEQUENCE t_seq START WITH 1 INCREMENT BY 1;\n\nCREATE OR REPLACE TRIGGER t_seq_tr\n"
       " BEFORE INSERT ON t FOR EACH ROW\n WHEN (NEW.id IS NULL)\nBEGIN\n SELECT t_seq.NEXTVAL INTO :NEW.id "
       "FROM DUAL;\nEND;\n/"},
  };
  ExpectDialects(cases);
}

// From T-SQL the readers give back what they read, answer false and change
// nothing; the statements around them convert as before.
TEST(OracleDdlClauses, TSqlGivesBackWhatItRead) {
  // One table can hold readers with different signatures because each is wrapped in a lambda
  // without captures, which converts to this plain function pointer.
  struct Reader {
    const char* text;
    bool (*read)(SqlParser&, Token*);
  };
  // The texts break off at different depths, so a reader has to give back one token or many:
  // STORAGE x fails at the first word after the keyword, LOB (a) STORE x after a complete list,
  // and PARTITION BY RANGE (a, b at the missing parenthesis. Others are valid T-SQL that begins
  // alike, such as PARTITION = ALL, a label named local, an INCLUDE list or a column named
  // supplemental. ParseAlterCompile takes no token, so its wrapper ignores the one passed.
  const Reader readers[] = {
      {"STORAGE x", [](SqlParser& p, Token* t) { return p.ParseStorageClause(t); }},
      {"STORAGE (x)", [](SqlParser& p, Token* t) { return p.ParseStorageClause(t); }},
      {"LOB (a) x", [](SqlParser& p, Token* t) { return p.ParseLobStorage(t); }},
      {"LOB (a) STORE x", [](SqlParser& p, Token* t) { return p.ParseLobStorage(t); }},
      {"PARTITION = ALL", [](SqlParser& p, Token* t) { return p.ParsePartitioning(t); }},
      {"PARTITION BY a", [](SqlParser& p, Token* t) { return p.ParsePartitioning(t); }},
      {"PARTITION BY RANGE (a, b", [](SqlParser& p, Token* t) { return p.ParsePartitioning(t); }},
      {"GLOBAL x", [](SqlParser& p, Token* t) { return p.ParsePartitioning(t); }},
      {"local: SELECT 1", [](SqlParser& p, Token* t) { return p.ParsePartitioning(t); }},
      {"INCLUDE (b)", [](SqlParser& p, Token* t) { return p.ParsePartitioning(t); }},
      {"ADD c INT", [](SqlParser& p, Token* t) { return p.ParseSupplementalLog(t); }},
      {"DROP SUPPLEMENTAL", [](SqlParser& p, Token* t) { return p.ParseSupplementalLog(t); }},
      {"ADD supplemental DATETIME", [](SqlParser& p, Token* t) { return p.ParseSupplementalLog(t); }},
      {"ALTER pkg;", [](SqlParser& p, Token*) { return p.ParseAlterCompile(); }},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.text);
    Scan scan(r.text, SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    Token* first = p.GetNextToken();
    // The first token is already taken when the reader is called, just as it would be from the
    // statement parser.
    EXPECT_FALSE(r.read(p, first));
    Token* next = p.GetNextToken();
    ASSERT_NE(next, nullptr);
    // Getting the very next token proves that the position was restored; a reader that kept a word
    // would make the parser continue further on.
    EXPECT_EQ(next, Token::SkipBlanks(first->next));
    // The rest is read so the whole text can be compared, which catches a reader that removed or
    // changed tokens before giving up.
    EXPECT_EQ(scan.ReadAll().OutputLf(), r.text);
  }

  // These place INCLUDE, ON ps (a) and ADD where the Oracle clause readers are tried, and need no
  // conversion for the default target.
  const std::string unchanged[] = {
      "CREATE INDEX ix ON t (a) INCLUDE (b);\n",
      "CREATE INDEX ix ON t (a) ON ps (a);\n",
      "ALTER TABLE t ADD c INT;\n",
      "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a);\n",
  };
  for (const std::string& text : unchanged) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ConvertRoutine(text), text);
  }
  // PARTITION BY of a window is no table partitioning; its ORDER BY sorts
  // NULLs as T-SQL does.
  EXPECT_EQ(ConvertRoutine("SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) AS rn FROM t;\n"),
            "SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY b NULLS FIRST) AS rn FROM t;\n");
  // A column named SUPPLEMENTAL is added as any other.
  for (const std::string type : {"INT", "DATETIME", "INT IDENTITY(1, 1)", "AS (a + 1)"}) {
    // The types cover a plain type, one that is converted, an identity and a computed column, as
    // ADD may handle each of them differently.
    SCOPED_TRACE(type);
    std::string out = ConvertRoutine("ALTER TABLE t ADD supplemental " + type + ";\n");
    // The same statement with an ordinary name serves as the expected result, so the test does not
    // depend on how a type is converted.
    std::string other = ConvertRoutine("ALTER TABLE t ADD x " + type + ";\n");
    // The word is 12 letters long, and only its first occurrence is replaced. If the name is gone
    // from the output, find returns npos and replace throws, which fails the test too.
    EXPECT_EQ(out.replace(out.find("supplemental"), 12, "x"), other);
  }
}

}  // namespace
