// CREATE INDEX, VIEW, TYPE, SCHEMA, SEQUENCE, DATABASE and RULE, packages and
// DB2 storage statements, for PostgreSQL and the other targets.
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

TEST(CreateIndex, SqlServerIndexKindsAndClausesForPostgres) {
  const Case cases[] = {
      {"CREATE NONCLUSTERED INDEX ix ON dbo.t (a) INCLUDE (b) ON [PRIMARY]\nGO\n",
       "CREATE INDEX ix ON t (a) INCLUDE (b);\n \n"},
      {"CREATE UNIQUE CLUSTERED INDEX [ix_a] ON [dbo].[t] ([a] DESC, b ASC)\nGO\n",
       "CREATE UNIQUE INDEX ix_a ON t (a DESC, b ASC);\n \n"},
      {"CREATE CLUSTERED INDEX ix ON t (a)", "CREATE INDEX ix ON t (a);"},
      {"CREATE INDEX ix ON t (a) WHERE b IS NOT NULL AND c = 1\nGO\n",
       "CREATE INDEX ix ON t (a) WHERE b IS NOT NULL AND c = 1;\n \n"},
      {"CREATE UNIQUE INDEX ix ON t (a DESC, b)", "CREATE UNIQUE INDEX ix ON t (a DESC, b);"},
      {"CREATE INDEX ix ON t (a) WITH (FILLFACTOR = 80, PAD_INDEX = ON) ON [PRIMARY]\nGO\n",
       "CREATE INDEX ix ON t (a);\n \n"},
  };
  ExpectConverted(cases);
}

// Disabled until the index options reader removes a whole WITH list that
// holds an option it does not know.
TEST(CreateIndex, UnknownIndexOptionsGoWithTheWholeList) {
  EXPECT_EQ(ConvertRoutine("CREATE NONCLUSTERED INDEX ix ON dbo.t (a) INCLUDE (b) WITH (SORT_IN_TEMPDB = OFF) ON "
                           "[PRIMARY]"),
            "CREATE INDEX ix ON t (a) INCLUDE (b);");
}

TEST(CreateIndex, SqlServerTargetKeepsTheIndexKind) {
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, "CREATE NONCLUSTERED INDEX ix ON t (a)", SQL_SQLSERVER),
            "CREATE NONCLUSTERED INDEX ix ON t (a);");
}

TEST(CreateView, QueryAndNamesAreConverted) {
  const Case cases[] = {
      {"CREATE VIEW dbo.v AS SELECT TOP 5 a, ISNULL(b, 0) AS b FROM dbo.t\nGO\n",
       "CREATE VIEW v AS SELECT a, COALESCE(b, 0) AS b FROM t LIMIT 5;\n \n"},
      {"CREATE VIEW [v] (x, y) AS SELECT a, b FROM t WITH CHECK OPTION\nGO\n",
       "CREATE VIEW v (x, y) AS SELECT a, b FROM t WITH CHECK OPTION;\n \n"},
  };
  ExpectConverted(cases);
}

TEST(CreateType, FromBaseTypeBecomesADomain) {
  const Case cases[] = {
      // SQL Server applies NOT NULL to the columns of the type, not to its variables.
      {"CREATE TYPE ssn FROM varchar(11) NOT NULL\nGO\n", "CREATE DOMAIN ssn AS varchar(11) /* NOT NULL */;\n \n"},
      {"CREATE TYPE flag FROM bit;", "CREATE DOMAIN flag AS boolean;"},
      // A table type is a composite type, named as its parameters name it; GO still ends it.
      {"CREATE TYPE dbo.tt AS TABLE (a INT, b NVARCHAR(10), c BIT)\nGO\n",
       "CREATE TYPE tt AS (a INT, b VARCHAR(10), c BOOLEAN);\n \n"},
      {"CREATE TYPE [dbo].[ssn] FROM varchar(11)", "CREATE DOMAIN ssn AS varchar(11);"},
  };
  ExpectConverted(cases);
}

// A type made from a base type keeps the base type's rules wherever the
// script uses it; its NOT NULL holds for table columns only, and a name of
// one of PostgreSQL's own types is the script's, in public.
TEST(CreateType, AliasTypeFollowsItsBaseType) {
  const std::string types[] = {
      "CREATE TYPE dbo.Code FROM varchar(10) NOT NULL",
      "CREATE TYPE [dbo].[Flag] FROM [bit] NOT NULL",
      "CREATE TYPE Name FROM nvarchar(128)",
  };
  const Case cases[] = {
      // A column of a NOT NULL type is NOT NULL unless it says NULL itself.
      {"CREATE TABLE c (a Code, b dbo.Code NULL, c Code NOT NULL, d Code DEFAULT NULL, e Code CHECK (e IS NULL),\n"
       "  f Code DEFAULT (NULL))",
       "CREATE TABLE c (a Code NOT NULL, b Code NULL, c Code NOT NULL, d Code DEFAULT NULL NOT NULL, e Code CHECK "
       "(e IS NULL) NOT NULL,\n  f Code DEFAULT (NULL) NOT NULL);"},
      {"CREATE TYPE lines AS TABLE (a Code, b Flag)", "CREATE TYPE lines AS (a Code, b Flag);"},
      // BIT's rules: a default of 1, comparisons with 0 and 1, a column's value.
      {"CREATE PROCEDURE p @on dbo.Flag = 1 AS\nBEGIN\nDECLARE @f Flag = 0\nIF @on = 1 AND @f = 0 "
       "UPDATE t SET b = 1\nEND",
       "CREATE OR REPLACE PROCEDURE p ( von Flag = TRUE) AS $$\nDECLARE v_f Flag = FALSE;\nBEGIN\n"
       "IF von = TRUE AND v_f = FALSE THEN UPDATE t SET b = TRUE;\nEND IF;\nEND;\n$$ LANGUAGE plpgsql;"},
      // Name is the script's type, not PostgreSQL's 63-byte name.
      {"CREATE FUNCTION f (@n Name) RETURNS Name AS\nBEGIN\nDECLARE @m [Name] = CAST(@n AS dbo.Name)\nRETURN @m\nEND",
       "CREATE OR REPLACE  FUNCTION f (vn public.Name) RETURNS public.Name AS $$\n"
       "DECLARE v_m public.Name = CAST(CAST(vn AS public.Name) AS VARCHAR(128));\nBEGIN\n"
       "vn := CAST(vn AS VARCHAR(128));\nRETURN v_m;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  testing_sqlparser::ScriptConverter script;
  for (const std::string& t : types) script.Learn(t);
  script.Learn("CREATE TABLE t (a INT, b Flag)");
  for (const std::string& t : types) script.Convert(t);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(script.Convert(c.input), c.expected);
  }
}

// A composite type has names and types only: what else a column or the
// type holds stays as a comment, a whole item with one of its commas.
TEST(CreateType, TableTypeKeepsItsConstraintsAsComments) {
  const Case cases[] = {
      {"CREATE TYPE t AS TABLE (id INT NOT NULL PRIMARY KEY, qty INT DEFAULT (1) CHECK (qty > 0))",
       "CREATE TYPE t AS (id INT /* NOT NULL PRIMARY KEY */, qty INT /* DEFAULT (1) CHECK (qty > 0) */);"},
      {"CREATE TYPE t AS TABLE (a INT, b INT, PRIMARY KEY (a, b), INDEX ix (b))",
       "CREATE TYPE t AS (a INT, b INT/* , PRIMARY KEY (a, b) *//* , INDEX ix (b) */);"},
      {"CREATE TYPE t AS TABLE (CONSTRAINT pk PRIMARY KEY (a), a INT, c AS a + 1, d BIT)",
       "CREATE TYPE t AS (/* CONSTRAINT pk PRIMARY KEY (a), */ a INT/* , c AS a + 1 */, d BOOLEAN);"},
      {"CREATE TYPE t AS TABLE (a INT IDENTITY(1, 1), b NVARCHAR(MAX) COLLATE Latin1_General_CI_AS NULL)",
       "CREATE TYPE t AS (a INT /* IDENTITY(1, 1) */, b TEXT /* COLLATE Latin1_General_CI_AS NULL */);"},
      {"CREATE TYPE t AS TABLE (a INT INDEX ix NONCLUSTERED) WITH (MEMORY_OPTIMIZED = ON)\nGO\n",
       "CREATE TYPE t AS (a INT /* INDEX ix NONCLUSTERED */) /* WITH (MEMORY_OPTIMIZED = ON) */;\n \n"},
  };
  ExpectConverted(cases);
}

TEST(CreateSchema, EndsWithSemicolonAndLosesGo) {
  const Case cases[] = {
      {"CREATE SCHEMA s AUTHORIZATION dbo\nGO\n", "CREATE SCHEMA s AUTHORIZATION dbo;\n"},
      // A statement nested in CREATE SCHEMA is converted as one of its own.
      {"CREATE SCHEMA s CREATE VIEW v AS SELECT ISNULL(a, 0) AS a FROM dbo.t\nGO\n",
       "CREATE SCHEMA s; CREATE VIEW v AS SELECT COALESCE(a, 0) AS a FROM t;\n \n"},
      {"CREATE SCHEMA s;\nGO\nCREATE VIEW s.v AS SELECT 1 AS a\nGO\n",
       "CREATE SCHEMA s;\nCREATE VIEW s.v AS SELECT 1 AS a;\n \n"},
  };
  ExpectConverted(cases);
}

TEST(CreateSequence, OptionsForPostgres) {
  const Case cases[] = {
      {"CREATE SEQUENCE dbo.s AS BIGINT START WITH 10 INCREMENT BY 5 NO CACHE\nGO\n",
       "CREATE SEQUENCE s AS BIGINT START WITH 10 INCREMENT BY 5;\n \n"},
      {"CREATE SEQUENCE s START WITH 1 MINVALUE 1 NO MAXVALUE NO CYCLE",
       "CREATE SEQUENCE s START WITH 1 MINVALUE 1 NO MAXVALUE NO CYCLE;"},
  };
  ExpectConverted(cases);
}

TEST(CreateRule, IsCommentedOutAsACheckConstraint) {
  const Case cases[] = {
      {"CREATE RULE r_pos AS @v > 0\nGO\n", "/* Converted to a CHECK constraint\nCREATE RULE r_pos AS @v > 0 */\n \n"},
      // A "*/" inside cannot end the comment early.
      {"CREATE RULE r_s AS @v <> '*/' \nGO\n",
       "/* Converted to a CHECK constraint\nCREATE RULE r_s AS @v <> '* /' */ \n \n"},
  };
  ExpectConverted(cases);
}

TEST(CreateOther, OtherSourcesAndTargets) {
  const DialectCase cases[] = {
      {SQL_SQLSERVER, SQL_MYSQL, "CREATE SEQUENCE s START WITH 5", "CALL CreateSequence('s', 5, 1);"},
      {SQL_SQLSERVER, SQL_MYSQL, "CREATE SEQUENCE s INCREMENT BY 2", "CALL CreateSequence('s', 1, 2);"},
      // The name inside the literal has its quote doubled.
      {SQL_SQLSERVER, SQL_MYSQL, "CREATE SEQUENCE [O'B] START WITH 5", "CALL CreateSequence('O''B', 5, 1);"},
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE TYPE ssn FROM varchar(11) NOT NULL;",
       "CREATE OR REPLACE TYPE ssn AS OBJECT (ssn varchar2(11) NOT NULL);\n/"},
      {SQL_SQLSERVER, SQL_ORACLE, "CREATE SCHEMA s\nGO\n", "CREATE USER s IDENTIFIED BY s;\n"},
      {SQL_DB2, SQL_POSTGRESQL, "CREATE STOGROUP sg VOLUMES (v1, v2) VCAT cat;",
       "/* CREATE STOGROUP sg VOLUMES (v1, v2) VCAT cat; */"},
      {SQL_DB2, SQL_POSTGRESQL, "CREATE AUX TABLE at IN db.ts STORES t COLUMN c;",
       "/* CREATE AUX TABLE at IN db.ts STORES t COLUMN c; */"},
      {SQL_DB2, SQL_DB2, "CREATE STOGROUP sg VOLUMES (v1) VCAT cat;", "CREATE STOGROUP sg VOLUMES (v1) VCAT cat;"},
      {SQL_MYSQL, SQL_MYSQL, "CREATE VIEW v AS SELECT a FROM t WITH READ ONLY;", "CREATE VIEW v AS SELECT a FROM t;"},
      // Greenplum comments indexes out.
      {SQL_ORACLE, SQL_GREENPLUM, "CREATE UNIQUE INDEX ix ON t (a);", "/* CREATE UNIQUE INDEX ix ON t (a) */;"},
  };
  ExpectDialects(cases);
}

TEST(CreatePackageBody, MembersBecomeRoutinesOfTheirOwn) {
  const std::string body =
      "CREATE OR REPLACE PACKAGE BODY pk AS\n  PROCEDURE p1 IS\n  BEGIN\n    NULL;\n  END;\nEND pk;\n/\n";
  // Other targets: the head is commented out and the member named after the package.
  std::string pg = ConvertRoutineFrom(SQL_ORACLE, body, SQL_POSTGRESQL);
  EXPECT_EQ(pg.rfind(" /* PACKAGE BODY pk */ \n  CREATE PROCEDURE pk_p1() AS $$\n", 0), 0u) << pg;
  // The package stays a package for the same dialect.
  EXPECT_EQ(ConvertRoutineFrom(SQL_ORACLE, body, SQL_ORACLE), body);
}

}  // namespace
