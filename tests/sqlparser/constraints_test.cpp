// Column and table constraints: identity columns as sequences, defaults,
// keys, foreign keys and checks, for PostgreSQL and the other targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ConvertRoutineFrom;

namespace {

// A procedure declaring a table variable with the given columns.
std::string WithDeclaredTable(const std::string& columns) {
  return "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @t TABLE (" + columns + ")\nEND";
}

// Texts the output must hold, and texts it must not.
struct FragmentCase {
  SqlDialect source;
  SqlDialect target;
  std::string input;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

void ExpectFragments(const std::vector<FragmentCase>& cases) {
  for (const FragmentCase& c : cases) {
    std::string out = ConvertRoutineFrom(c.source, c.input, c.target);
    for (const std::string& text : c.present)
      EXPECT_NE(out.find(text), std::string::npos) << "missing: " << text << "\nin:\n" << out;
    for (const std::string& text : c.absent)
      EXPECT_EQ(out.find(text), std::string::npos) << "left: " << text << "\nin:\n" << out;
  }
}

// The table variable's own statement is another translator's; these cases pin
// the column and constraint text and the sequence before the statement.
TEST(ConstraintsInDeclaredTables, IdentityBecomesATemporarySequence) {
  ExpectFragments({
      {SQL_SQLSERVER, SQL_POSTGRESQL, WithDeclaredTable("id INT IDENTITY(1,1) PRIMARY KEY, name VARCHAR(50) NOT NULL"),
       {"DROP SEQUENCE IF EXISTS \"p@t_seq\";\n  CREATE TEMPORARY SEQUENCE \"p@t_seq\";\n\n",
        "(id INT DEFAULT NEXTVAL ('\"p@t_seq\"') PRIMARY KEY, name VARCHAR(50) NOT NULL)"},
       {"IDENTITY"}},
      // A start or step other than 1 is kept, and bounds the sequence on its
      // start's side; the inserted words take the keyword's letter case.
      {SQL_SQLSERVER, SQL_POSTGRESQL, WithDeclaredTable("id INT identity(100, 10) NOT NULL"),
       {"CREATE TEMPORARY SEQUENCE \"p@t_seq\" START WITH 100 INCREMENT BY 10 MINVALUE 100;\n\n",
        "(id INT default nextval ('\"p@t_seq\"') NOT NULL)"},
       {}},
      {SQL_SQLSERVER, SQL_POSTGRESQL, WithDeclaredTable("id BIGINT IDENTITY (-1, -1)"),
       {"START WITH -1 INCREMENT BY -1 MAXVALUE -1;", "(id BIGINT DEFAULT NEXTVAL ('\"p@t_seq\"'))"},
       {}},
      {SQL_SQLSERVER, SQL_POSTGRESQL, WithDeclaredTable("id INT IDENTITY(1, 1) NOT FOR REPLICATION, b INT"),
       {"CREATE TEMPORARY SEQUENCE \"p@t_seq\";", "(id INT DEFAULT NEXTVAL ('\"p@t_seq\"'), b INT)"},
       {"REPLICATION"}},
  });
}

TEST(ConstraintsInDeclaredTables, DefaultsForPostgres) {
  ExpectFragments({
      // A DEFAULT without a value gets one by the column's type.
      {SQL_SQLSERVER, SQL_POSTGRESQL,
       WithDeclaredTable("n INT DEFAULT, c NVARCHAR(5) DEFAULT, ts DATETIME2 DEFAULT, d DATE DEFAULT, m MONEY DEFAULT"),
       {"(n INT DEFAULT 0, c VARCHAR(5) DEFAULT '', ts TIMESTAMP(6) DEFAULT CURRENT_TIMESTAMP, "
        "d DATE DEFAULT CURRENT_DATE, m NUMERIC(19,4) DEFAULT 0)"},
       {}},
      // A named default keeps its name; the value is an expression.
      {SQL_SQLSERVER, SQL_POSTGRESQL,
       WithDeclaredTable("d DATETIME CONSTRAINT DF_d DEFAULT (getdate()), g UNIQUEIDENTIFIER ROWGUIDCOL NOT NULL"),
       {"(d TIMESTAMP(3) CONSTRAINT DF_d DEFAULT (now()), g CHAR(36) NOT NULL)"},
       {"ROWGUIDCOL"}},
  });
}

TEST(ConstraintsInDeclaredTables, KeysForeignKeysAndChecksForPostgres) {
  ExpectFragments({
      // CLUSTERED goes after a key, named or not, and a key loses its order.
      {SQL_SQLSERVER, SQL_POSTGRESQL,
       WithDeclaredTable("id INT, u INT UNIQUE NONCLUSTERED, CONSTRAINT PK_x PRIMARY KEY CLUSTERED (id ASC), "
                         "CONSTRAINT UQ_x UNIQUE NONCLUSTERED (u DESC, id)"),
       {"(id INT, u INT UNIQUE, CONSTRAINT PK_x PRIMARY KEY (id), CONSTRAINT UQ_x UNIQUE (u, id))"},
       {"CLUSTERED"}},
      // A key with its own columns after a column is a table constraint; an
      // index on a column goes.
      {SQL_SQLSERVER, SQL_POSTGRESQL,
       WithDeclaredTable("a INT, b INT PRIMARY KEY (a, b), c INT CONSTRAINT UQ_c UNIQUE NONCLUSTERED (c, a), "
                         "d VARCHAR(9) INDEX IX_d NONCLUSTERED, e INT"),
       {"(a INT, b INT, PRIMARY KEY (a, b), c INT, CONSTRAINT UQ_c UNIQUE (c, a), d VARCHAR(9), e INT)"},
       {"INDEX"}},
      // A column's REFERENCES is read whole: the ")" of its columns does not
      // end the table; NOT FOR REPLICATION goes.
      {SQL_SQLSERVER, SQL_POSTGRESQL,
       WithDeclaredTable("x INT REFERENCES dbo.u (id) ON DELETE CASCADE NOT FOR REPLICATION, y INT, "
                         "CONSTRAINT fk FOREIGN KEY (y) REFERENCES u (id) ON DELETE NO ACTION ON UPDATE SET NULL, "
                         "q INT CHECK NOT FOR REPLICATION (q > 0 AND @@ROWCOUNT >= 0)"),
       {"(x INT REFERENCES u (id) ON DELETE CASCADE, y INT, CONSTRAINT fk FOREIGN KEY (y) REFERENCES u (id) "
        "ON DELETE NO ACTION ON UPDATE SET NULL, q INT CHECK (q > 0 AND"},
       {"REPLICATION", "dbo."}},
  });
}

TEST(ConstraintsInDeclaredTables, OtherTargets) {
  const std::string columns =
      "id INT IDENTITY(1,1) NOT NULL, q INT NOT NULL DEFAULT 5, d DATETIME DEFAULT '2020-01-02 03:04:05', "
      "r UNIQUEIDENTIFIER ROWGUIDCOL, CONSTRAINT PK_x PRIMARY KEY CLUSTERED (id ASC, q DESC), "
      "CONSTRAINT fk FOREIGN KEY (q) REFERENCES u (id) ON DELETE NO ACTION ON UPDATE SET NULL";
  ExpectFragments({
      {SQL_SQLSERVER, SQL_SQLSERVER, WithDeclaredTable(columns), {columns}, {}},
      // Oracle: no IDENTITY, DEFAULT right after the type, a date literal
      // converted, ASC gone and DESC commented out, no NO ACTION.
      {SQL_SQLSERVER, SQL_ORACLE, WithDeclaredTable(columns),
       {"(id NUMBER(10) NOT NULL, q NUMBER(10) DEFAULT 5 NOT NULL, "
        "d TIMESTAMP(3) DEFAULT TO_TIMESTAMP('2020-01-02 03:04:05', 'YYYY-MM-DD HH24:MI:SS.FF'), r CHAR(36), "
        "CONSTRAINT PK_x PRIMARY KEY (id, q /* DESC */), CONSTRAINT fk FOREIGN KEY (q) REFERENCES u (id) "
        "ON UPDATE SET NULL)"},
       {"SEQUENCE"}},
      {SQL_SQLSERVER, SQL_MYSQL, WithDeclaredTable(columns),
       {"(id INT AUTO_INCREMENT NOT NULL, q INT NOT NULL DEFAULT 5, d DATETIME(3) DEFAULT '2020-01-02 03:04:05', "
        "r CHAR(36), CONSTRAINT PK_x PRIMARY KEY (id ASC, q DESC), CONSTRAINT fk FOREIGN KEY (q) REFERENCES u (id) "
        "ON DELETE NO ACTION ON UPDATE SET NULL)"},
       {}},
  });
}

// The readers take every dialect's clauses; a declared temporary table of
// another source reaches them.
TEST(ConstraintsInDeclaredTables, OtherSources) {
  const std::string table =
      "CREATE PROCEDURE p()\nBEGIN\n  DECLARE GLOBAL TEMPORARY TABLE session.t (id INT GENERATED BY DEFAULT AS "
      "IDENTITY (START WITH 10 INCREMENT BY 5 NO CYCLE), c CHAR(1) WITH DEFAULT, x CLOB(1M) NOT LOGGED COMPACT, "
      "y VARCHAR(10) FOR BIT DATA, z INT UNSIGNED COMMENT 'z' COLLATE latin1_bin, "
      "w VARCHAR(9) CHARACTER SET utf8 DEFAULT 'a' ON UPDATE CURRENT_TIMESTAMP, CONSTRAINT pk PRIMARY KEY (id)) "
      "ON COMMIT PRESERVE ROWS;\nEND";
  ExpectFragments({
      {SQL_DB2, SQL_POSTGRESQL, table,
       {"CREATE SEQUENCE t_seq START WITH 10 INCREMENT BY 5 MINVALUE 10;\n\n",
        "(id INT DEFAULT NEXTVAL ('t_seq'), c CHAR(1) DEFAULT '', x TEXT, y BYTEA, z INT CHECK (z > 0), "
        "w VARCHAR(9) CHARACTER SET utf8 DEFAULT 'a', CONSTRAINT pk PRIMARY KEY (id))"},
       {"GENERATED", "LOGGED", "COLLATE", "COMMENT"}},
      {SQL_DB2, SQL_SQLSERVER, table,
       {"(id INT IDENTITY(10, 5), c CHAR(1) DEFAULT '', x VARCHAR(max), y VARBINARY(10), z INT CHECK (z > 0), "
        "w VARCHAR(9) DEFAULT 'a', CONSTRAINT pk PRIMARY KEY (id))"},
       {"GENERATED", "SEQUENCE"}},
  });
}

// Statements whose converted text starts with the expected text; what follows
// the table body (";", storage clauses, GO) is the table translator's.
void ExpectStartsWith(const Case& c) {
  std::string out = ConvertRoutine(c.input);
  std::string expected = c.expected;
  EXPECT_EQ(out.substr(0, expected.size()), expected) << "input: " << c.input << "\nout:\n" << out;
}

TEST(ConstraintsInCreateTable, IdentityAndDefaults) {
  const Case cases[] = {
      {"CREATE TABLE t (id INT IDENTITY(1,1) PRIMARY KEY, name VARCHAR(50) NOT NULL) ON [PRIMARY]\nGO\n",
       "CREATE SEQUENCE t_seq;\n\nCREATE TABLE t (id INT DEFAULT NEXTVAL ('t_seq') PRIMARY KEY, "
       "name VARCHAR(50) NOT NULL)"},
      {"create table dbo.Orders (id int identity(100, 10), qty int default, note char(3) default)",
       "create sequence Orders_seq start with 100 increment by 10 minvalue 100;\n\n"
       "create table Orders (id int default nextval ('Orders_seq'), qty int default 0, note char(3) default '')"},
      // The name goes into a string literal with its quotes doubled.
      {"CREATE TABLE [O'Brien] (id INT IDENTITY, n INT)",
       "CREATE SEQUENCE \"O'Brien_seq\";\n\nCREATE TABLE \"O'Brien\" (id INT DEFAULT NEXTVAL ('\"O''Brien_seq\"'), "
       "n INT)"},
  };
  for (const Case& c : cases) ExpectStartsWith(c);
}

// A BIT column holds a boolean: its literal default follows; an expression
// and other types keep theirs.
TEST(ConstraintsInCreateTable, BitDefaults) {
  const Case cases[] = {
      {"CREATE TABLE t (a BIT NOT NULL DEFAULT 0, b [bit] CONSTRAINT DF_b DEFAULT ((1)), c BIT DEFAULT 'true')",
       "CREATE TABLE t (a BOOLEAN NOT NULL DEFAULT FALSE, b boolean CONSTRAINT DF_b DEFAULT ((TRUE)), "
       "c BOOLEAN DEFAULT TRUE)"},
      {"CREATE TABLE t (n INT DEFAULT ((0)), d BIT DEFAULT (1 - 1))",
       "CREATE TABLE t (n INT DEFAULT ((0)), d BOOLEAN DEFAULT (1 - 1))"},
  };
  for (const Case& c : cases) ExpectStartsWith(c);
}

TEST(ConstraintsInCreateTable, NamedKeyWithIndexOptions) {
  ExpectStartsWith({"CREATE TABLE t (id INT NOT NULL, CONSTRAINT PK_x PRIMARY KEY CLUSTERED (id) "
                    "WITH (PAD_INDEX = OFF, ONLINE = OFF) ON [PRIMARY])",
                    "CREATE TABLE t (id INT NOT NULL, CONSTRAINT PK_x PRIMARY KEY (id))"});
}

// Drop the table, then its sequence, then create both: a second call in the
// same session starts again.
TEST(ConstraintsInCreateTable, TemporaryTableIdentityInAProcedure) {
  EXPECT_EQ(ConvertRoutine("CREATE PROCEDURE p AS\nBEGIN\n  CREATE TABLE #t (id INT IDENTITY(5,2) PRIMARY KEY, "
                           "q INT)\n  INSERT INTO #t (q) VALUES (1)\nEND"),
            "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n  DROP TABLE IF EXISTS \"#t\";\n"
            "  DROP SEQUENCE IF EXISTS \"#t_seq\";\n"
            "  CREATE TEMPORARY SEQUENCE \"#t_seq\" START WITH 5 INCREMENT BY 2 MINVALUE 5;\n\n"
            "  CREATE TEMPORARY TABLE \"#t\" (id INT DEFAULT NEXTVAL ('\"#t_seq\"') PRIMARY KEY, q INT);\n"
            "  INSERT INTO \"#t\" (q) VALUES (1);\n  DROP TABLE IF EXISTS \"#t\";\nEND;\n$$ LANGUAGE plpgsql;");
  // Outside a routine there is nothing to drop.
  ExpectStartsWith({"CREATE TABLE ##g (id INT IDENTITY)",
                    "CREATE TEMPORARY SEQUENCE \"##g_seq\";\n\nCREATE TEMPORARY TABLE \"##g\" (id INT DEFAULT "
                    "NEXTVAL ('\"##g_seq\"'))"});
}

}  // namespace
