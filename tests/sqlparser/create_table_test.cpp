// CREATE TABLE: the name, IF NOT EXISTS, the body or AS query, the statement
// end, and the additions of the other targets.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ConvertRoutineFrom;
using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;
using testing_sqlparser::ExpectConverted;

namespace {

TEST(CreateTable, StatementEndsWithSemicolonAndLosesGo) {
  const Case cases[] = {
      {"CREATE TABLE t (a INT, b VARCHAR(10) NOT NULL)\nGO\n", "CREATE TABLE t (a INT, b VARCHAR(10) NOT NULL);\n"},
      {"CREATE TABLE t (a INT);\nGO\nCREATE TABLE u (b INT)\nGO",
       "CREATE TABLE t (a INT);\nCREATE TABLE u (b INT);\n"},
      {"CREATE TABLE t (a INT)", "CREATE TABLE t (a INT);"},
      // A trailing comma, which PostgreSQL refuses, goes; the ")" still
      // closes the body, and a comment after the comma stays.
      {"CREATE TABLE t (a INT,)", "CREATE TABLE t (a INT);"},
      {"CREATE TABLE t (a INT, -- last\n)", "CREATE TABLE t (a INT -- last\n);"},
      {"CREATE TABLE [dbo].[T1] ([Id] INT)", "CREATE TABLE T1 (Id INT);"},
  };
  ExpectConverted(cases);
}

// A computed column is a generated column of its expression's type when the
// type is known (a column, a CAST, a call of known type, arithmetic or
// string concatenation of those) and the expression immutable; a volatile
// one is a plain column with the expression noted; one of unknown type goes,
// with one of its commas.
TEST(CreateTable, ComputedColumnsBecomeGeneratedColumns) {
  const Case cases[] = {
      {"CREATE TABLE t (p DECIMAL(10,2), q INT, total AS (p * q) PERSISTED, half AS q / 2, big AS CAST(q AS BIGINT) * 2)",
       "CREATE TABLE t (p DECIMAL(10,2), q INT, total NUMERIC GENERATED ALWAYS AS (p * q) STORED, half INT GENERATED "
       "ALWAYS AS (q / 2) STORED, big BIGINT GENERATED ALWAYS AS (CAST(q AS BIGINT) * 2) STORED);"},
      {"CREATE TABLE t (a NVARCHAR(20), b VARCHAR(5), ab AS a + '-' + b, up AS UPPER(LTRIM(a)), n AS LEN(b), c AS a)",
       "CREATE TABLE t (a VARCHAR(20), b VARCHAR(5), ab VARCHAR GENERATED ALWAYS AS (a || '-' || b) STORED, up VARCHAR "
       "GENERATED ALWAYS AS (UPPER(LTRIM(a))) STORED, n INT GENERATED ALWAYS AS (LENGTH(RTRIM(b))) STORED, c VARCHAR(20) "
       "GENERATED ALWAYS AS (a) STORED);"},
      {"CREATE TABLE t (a INT, r REAL, s AS CAST(a AS VARCHAR(10)) + 'x' PERSISTED NOT NULL, f AS ISNULL(a, 0) * 1.5, "
       "g AS r * a)",
       "CREATE TABLE t (a INT, r REAL, s VARCHAR GENERATED ALWAYS AS "
       "(CAST(pellador_fit_text(a, 10, 'varchar') AS VARCHAR(10)) || 'x') STORED NOT NULL, f "
       "NUMERIC GENERATED ALWAYS AS (COALESCE(a, 0) * 1.5) STORED, g DOUBLE PRECISION GENERATED ALWAYS AS (r * a) STORED);"},
      // Not immutable: the current time, a date written as text.
      {"CREATE TABLE t (d DATETIME, made AS GETDATE(), day AS CAST(d AS VARCHAR(20)), ymd AS CONVERT(CHAR(8), d, 112))",
       "CREATE TABLE t (d TIMESTAMP(3), made TIMESTAMP /* computed in T-SQL, not immutable in PostgreSQL: AS NOW() */, "
       "day VARCHAR(20) /* computed in T-SQL, not immutable in PostgreSQL: AS CAST(d AS VARCHAR(20)) */, ymd VARCHAR /* "
       "computed in T-SQL, not immutable in PostgreSQL: AS TO_CHAR (d, 'YYYYMMDD') */);"},
      // Unknown: a function of the script, a column of no known type.
      {"CREATE TABLE t (a INT, f AS dbo.fn(a), b INT)",
       "CREATE TABLE t (a INT, /* computed column, type not known: f AS fn(a) */ b INT);"},
      {"CREATE TABLE t (a INT, f AS (x + 1) PERSISTED NOT NULL)",
       "CREATE TABLE t (a INT/* computed column, type not known: f AS (x + 1) PERSISTED NOT NULL */);"},
      {"CREATE TABLE t (f AS (x + 1), g AS y)",
       "CREATE TABLE t (/* computed column, type not known: f AS (x + 1) */ /* computed column, type not known: g AS y "
       "*/);"},
  };
  ExpectConverted(cases);
}

// In ALTER TABLE ... ADD the column's table is the script's; a column of
// unknown type leaves nothing to add.
TEST(CreateTable, ComputedColumnAddedByAlterTable) {
  const Case cases[] = {
      {"CREATE TABLE t (a INT, b INT)\nGO\nALTER TABLE t ADD c AS a + b",
       "CREATE TABLE t (a INT, b INT);\nALTER TABLE t ADD c INT GENERATED ALWAYS AS (a + b) STORED"},
      {"ALTER TABLE t ADD c AS (x * 2);", "/* computed column, type not known: ALTER TABLE t ADD c AS (x * 2); */"},
  };
  ExpectConverted(cases);
}

TEST(CreateTable, TrailingCommaStaysForOtherTargets) {
  const DialectCase cases[] = {
      {SQL_SQLSERVER, SQL_SQLSERVER, "CREATE TABLE t (a INT,)", "CREATE TABLE t (a INT,)"},
  };
  ExpectDialects(cases);
}

TEST(CreateTable, IfNotExistsStaysForPostgresOnly) {
  const DialectCase cases[] = {
      {SQL_MYSQL, SQL_POSTGRESQL, "CREATE TABLE IF NOT EXISTS t (a INT);", "CREATE TABLE IF NOT EXISTS t (a INT);"},
      {SQL_MYSQL, SQL_ORACLE, "CREATE TABLE IF NOT EXISTS t (a INT);", "CREATE TABLE t (a NUMBER(10));"},
      {SQL_MYSQL, SQL_SQLSERVER, "CREATE TABLE IF NOT EXISTS t (a INT);", "CREATE TABLE t (a INT);"},
      // IF without NOT EXISTS is given back: here it is the table's name.
      {SQL_MYSQL, SQL_POSTGRESQL, "CREATE TABLE if (a INT);", "CREATE TABLE if (a INT);"},
  };
  ExpectDialects(cases);
}

TEST(CreateTable, AsQueryIsConverted) {
  const Case cases[] = {
      {"CREATE TABLE t2 AS SELECT ISNULL(a, 0) AS a FROM t1\nGO", "CREATE TABLE t2 AS SELECT COALESCE(a, 0) AS a FROM t1;\n"},
      {"CREATE TABLE t2 AS (SELECT TOP 5 a FROM t1)", "CREATE TABLE t2 AS (SELECT a FROM t1 LIMIT 5);"},
  };
  ExpectConverted(cases);
}

TEST(CreateTable, WithoutBodyReadsNothingAfterTheName) {
  const Case cases[] = {{"CREATE TABLE t\nSELECT 1", "SELECT"}, {"CREATE TABLE", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    testing_sqlparser::Scan scan(c.input);
    SqlParser& p = scan.parser();
    Token* create = p.GetNextToken();
    Token* table = p.GetNextToken();
    EXPECT_FALSE(p.ParseCreateTable(create, table));
    Token* next = p.GetNextToken();
    EXPECT_EQ(next != nullptr ? std::string(next->source, next->source_len) : "", c.expected);
  }
}

TEST(CreateTable, TemporaryTables) {
  const DialectCase cases[] = {
      {SQL_SQLSERVER, SQL_POSTGRESQL, "CREATE TABLE #Tmp (a INT)", "CREATE TEMPORARY TABLE \"#tmp\" (a INT);"},
      {SQL_SQLSERVER, SQL_POSTGRESQL, "CREATE TABLE tempdb..#T (a INT)",
       "CREATE TEMPORARY TABLE \"#t\" (a INT);"},
      {SQL_SQLSERVER, SQL_POSTGRESQL, "CREATE TABLE dbo.#Work (a INT)", "CREATE TEMPORARY TABLE \"#work\" (a INT);"},
      {SQL_SQLSERVER, SQL_MYSQL, "CREATE TABLE #tmp (a INT)", "CREATE TEMPORARY TABLE #tmp (a INT);"},
      // Only the MySQL family and PostgreSQL have CREATE TEMPORARY TABLE here.
      {SQL_SQLSERVER, SQL_SQLSERVER, "CREATE TABLE #tmp (a INT)", "CREATE TABLE #tmp (a INT)"},
  };
  ExpectDialects(cases);
  EXPECT_EQ(ConvertRoutine("CREATE PROCEDURE p AS\nBEGIN\n  CREATE TABLE #t (a INT) ON [PRIMARY]\nEND"),
            "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n  DROP TABLE IF EXISTS \"#t\";\n"
            "  CREATE TEMPORARY TABLE \"#t\" (a INT);\n  DROP TABLE IF EXISTS \"#t\";\nEND;\n$$ LANGUAGE plpgsql;");
}

TEST(CreateTable, ForColumnClauseOfDb2IsRemoved) {
  const DialectCase cases[] = {
      {SQL_DB2, SQL_POSTGRESQL, "CREATE TABLE t (customer_name FOR COLUMN custname VARCHAR(10), b INT);",
       "CREATE TABLE t (customer_name VARCHAR(10), b INT);"},
      {SQL_DB2, SQL_POSTGRESQL, "CREATE TABLE t (a FOR b INT);", "CREATE TABLE t (a INT);"},
  };
  ExpectDialects(cases);
}

TEST(CreateTable, TeradataOptionsAfterTheNameGoForOtherTargets) {
  const DialectCase cases[] = {
      {SQL_TERADATA, SQL_POSTGRESQL,
       "CREATE TABLE t, NO FALLBACK, NO BEFORE JOURNAL, CHECKSUM = DEFAULT, DEFAULT MERGEBLOCKRATIO (a INT);",
       "CREATE TABLE t (a INT);"},
      {SQL_TERADATA, SQL_TERADATA, "CREATE TABLE t, NO FALLBACK (a INT);", "CREATE TABLE t, NO FALLBACK (a INT);"},
  };
  ExpectDialects(cases);
}

TEST(CreateTable, SerialColumnGetsSequenceAndTriggerForOracle) {
  EXPECT_EQ(ConvertRoutineFrom(SQL_POSTGRESQL, "CREATE TABLE \"Ord\" (id SERIAL8, a INT);", SQL_ORACLE),
            "CREATE TABLE \"Ord\" (id NUMBER(19), a NUMBER(10));\n\n-- Generate ID using sequence and trigger\n"
            "CREATE SEQUENCE \"Ord_seq\" START WITH 1 INCREMENT BY 1;\n\nCREATE OR REPLACE TRIGGER \"Ord_seq_tr\"\n"
            " BEFORE INSERT ON \"Ord\" FOR EACH ROW\n WHEN (NEW.id IS NULL)\nBEGIN\n"
            " SELECT \"Ord_seq\".NEXTVAL INTO :NEW.id FROM DUAL;\nEND;\n/");
}

TEST(CreateTable, MySqlInlineIndexesBecomeStatements) {
  // The index readers are the constraint reader's; without one recorded the
  // body stays as written.
  EXPECT_EQ(ConvertRoutineFrom(SQL_MYSQL, "CREATE TABLE t (a INT, b INT);"), "CREATE TABLE t (a INT, b INT);");
}

}  // namespace
