// ALTER TABLE, INDEX and SEQUENCE; the DROP statements; temporary procedures.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::BodyRun;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::ExpectConverted;

namespace {

BodyRun From(SqlDialect source, SqlDialect target) {
  BodyRun run;
  run.source = source;
  run.target = target;
  return run;
}

TEST(AlterTable, CheckWordsGiveWayToWhatPostgresReads) {
  const Case cases[] = {
      {"ALTER TABLE t WITH NOCHECK ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES u (id)",
       "ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES u (id) NOT VALID;"},
      {"ALTER TABLE t WITH NOCHECK ADD CONSTRAINT ck CHECK (a > 0);",
       "ALTER TABLE t ADD CONSTRAINT ck CHECK (a > 0) NOT VALID;"},
      {"ALTER TABLE t WITH CHECK ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES u (id)",
       "ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES u (id);"},
      // A key is checked anyway: NOT VALID is for foreign keys and checks.
      {"ALTER TABLE t WITH NOCHECK ADD CONSTRAINT pk PRIMARY KEY (id)",
       "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (id);"},
      {"ALTER TABLE t CHECK CONSTRAINT fk", "ALTER TABLE t VALIDATE CONSTRAINT fk;"},
      {"alter table t with check check constraint fk;", "alter table t validate constraint fk;"},
      // Left as written.
      {"ALTER TABLE t NOCHECK CONSTRAINT fk", "ALTER TABLE t NOCHECK CONSTRAINT fk;"},
  };
  ExpectBodies(cases);
}

TEST(AlterTable, OtherActionsKeepTheirWordsAndEndTheStatement) {
  const Case cases[] = {
      {"ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (id)\nSET @a = 1",
       "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (id);\nv_a := 1;"},
      {"ALTER TABLE t DROP COLUMN c\nALTER TABLE t ADD c2 INT NULL",
       "ALTER TABLE t DROP COLUMN c;\nALTER TABLE t ADD c2 INT NULL;"},
      {"ALTER TABLE t ALTER COLUMN id RESTART WITH 100;", "ALTER SEQUENCE t_seq RESTART WITH 100;"},
      // A system-versioned table's forms stay whole (and are logged): ROW END
      // ends no block, SYSTEM_TIME (a, b) calls nothing.
      {"ALTER TABLE t ADD vf DATETIME2 GENERATED ALWAYS AS ROW START, vt DATETIME2 GENERATED ALWAYS AS ROW END,\n"
       "  PERIOD FOR SYSTEM_TIME (vf, vt)\nSET @a = 1",
       "ALTER TABLE t ADD vf DATETIME2 GENERATED ALWAYS AS ROW START, vt DATETIME2 GENERATED ALWAYS AS ROW END,\n"
       "  PERIOD FOR SYSTEM_TIME (vf, vt);\nv_a := 1;"},
      {"ALTER TABLE t SET (SYSTEM_VERSIONING = OFF)\nSET @a = 1", "ALTER TABLE t SET (SYSTEM_VERSIONING = OFF);\nv_a := 1;"},
  };
  ExpectBodies(cases);
}

TEST(AlterTable, TopLevelScriptEndsAtGo) {
  EXPECT_EQ(ConvertRoutine("ALTER TABLE [dbo].[t] WITH NOCHECK ADD CONSTRAINT [fk] FOREIGN KEY([a])\n"
                           "REFERENCES [dbo].[u] ([id])\nGO\nALTER TABLE [dbo].[t] CHECK CONSTRAINT [fk]\nGO\n"),
            "ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY(a)\nREFERENCES u (id) NOT VALID;\n \n"
            "ALTER TABLE t VALIDATE CONSTRAINT fk;\n \n");
}

TEST(AlterTable, OtherTargetsKeepTheCheckWords) {
  const Case oracle[] = {
      {"ALTER TABLE t WITH NOCHECK ADD CONSTRAINT ck CHECK (a > 0);",
       "ALTER TABLE t WITH NOCHECK ADD CONSTRAINT ck CHECK (a > 0);"},
  };
  ExpectBodies(oracle, From(SQL_SQLSERVER, SQL_ORACLE));
  const Case greenplum[] = {
      {"ALTER TABLE t PCTFREE 10;", "/* ALTER TABLE t PCTFREE 10; */"},
      {"ALTER TABLE t DROP COLUMN c;", "ALTER TABLE t DROP COLUMN c;"},
  };
  ExpectBodies(greenplum, From(SQL_ORACLE, SQL_GREENPLUM));
}

TEST(AlterIndex, ParallelOptionsAreCommentedOutButForOracle) {
  const Case cases[] = {
      {"ALTER INDEX ix NOPARALLEL;", "/* ALTER INDEX ix NOPARALLEL; */"},
      {"ALTER INDEX ix PARALLEL 4 NOPARALLEL", "/* ALTER INDEX ix PARALLEL 4 NOPARALLEL */"},
      // A comment inside does not end the commented-out span early.
      {"ALTER INDEX ix /* a */ NOPARALLEL;\nSET @a = 1", "/* ALTER INDEX ix / * a * / NOPARALLEL; */\nv_a := 1;"},
      {"ALTER INDEX ix ON t REBUILD", "ALTER INDEX ix ON t REBUILD;"},
  };
  ExpectBodies(cases);
  const Case oracle[] = {
      {"ALTER INDEX ix NOPARALLEL;", "ALTER INDEX ix NOPARALLEL;"},
  };
  ExpectBodies(oracle, From(SQL_ORACLE, SQL_ORACLE));
  // A script, as the driver converts it.
  EXPECT_EQ(ConvertRoutine("ALTER INDEX ix NOPARALLEL;\n"), "/* ALTER INDEX ix NOPARALLEL; */\n");
  EXPECT_EQ(ConvertRoutine("ALTER INDEX ix NOPARALLEL;\n", SQL_ORACLE), "ALTER INDEX ix NOPARALLEL;\n");
}

TEST(AlterSequence, OptionsAreConvertedAndTheRestKept) {
  const Case postgres[] = {
      {"ALTER SEQUENCE s INCREMENT BY 5", "ALTER SEQUENCE s INCREMENT BY 5;"},
      {"ALTER SEQUENCE s RESTART WITH 10", "ALTER SEQUENCE s RESTART WITH 10;"},
  };
  ExpectBodies(postgres);
  const Case mariadb[] = {
      {"ALTER SEQUENCE s INCREMENT BY 5 NOORDER;", "ALTER SEQUENCE s INCREMENT BY 5 ;"},
  };
  ExpectBodies(mariadb, From(SQL_ORACLE, SQL_MYSQL_SIBLING));
}

TEST(AlterRoutine, ReadsAsCreateOrReplace) {
  const Case cases[] = {
      {"ALTER PROCEDURE p @a INT AS\nBEGIN\n  SET @a = 1\nEND",
       "CREATE OR REPLACE PROCEDURE p ( va INT) AS $$\nBEGIN\n  va := 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"alter function f() returns int as\nbegin\n  return 1\nend",
       "create or replace  function f() returns int as $$\nbegin\n  return 1;\nend;\n$$ language plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(Drop, PostgresKeepsTheFormAndEndsTheStatement) {
  const Case cases[] = {
      {"DROP TABLE IF EXISTS #Tmp", "DROP TABLE IF EXISTS \"#tmp\";"},
      {"DROP TABLE #a, [dbo].[b]\nSET @a = 1", "DROP TABLE \"#a\", b;\nv_a := 1;"},
      {"DROP PROCEDURE IF EXISTS p", "DROP PROCEDURE IF EXISTS p;"},
      {"DROP PROC p1, p2", "DROP PROCEDURE p1, p2;"},
      {"DROP SCHEMA IF EXISTS s", "DROP SCHEMA IF EXISTS s;"},
      {"DROP SEQUENCE s", "DROP SEQUENCE s;"},
      {"DROP DATABASE d", "DROP DATABASE d;"},
      {"DROP STOGROUP g;", "/* DROP STOGROUP g; */"},
      // No translator of its own: kept as written.
      {"DROP VIEW v", "DROP VIEW v;"},
  };
  ExpectBodies(cases);
}

// T-SQL's DROP TRIGGER names no table: the support file's function finds
// the trigger, and those a converted one became, on its schema's tables.
TEST(Drop, TriggerWithoutItsTable) {
  const Case cases[] = {
      {"DROP TRIGGER trg", "PERFORM pellador_drop_trigger('trg', FALSE);"},
      {"DROP TRIGGER IF EXISTS [Application].[TR_x];", "PERFORM pellador_drop_trigger('Application.TR_x', TRUE);"},
      {"DROP TRIGGER dbo.a, [it's]\nSET @a = 1",
       "PERFORM pellador_drop_trigger('a', FALSE); PERFORM pellador_drop_trigger('\"it''s\"', FALSE);\nv_a := 1;"},
      // A DDL trigger's: as written.
      {"DROP TRIGGER ddl_trg ON DATABASE", "DROP TRIGGER ddl_trg ON DATABASE;"},
  };
  ExpectBodies(cases);
}

// ADD c INT IDENTITY: an identity column, which numbers the rows there;
// another added column stays as written.
TEST(AlterTable, AddedIdentityColumn) {
  const Case cases[] = {
      {"ALTER TABLE #t ADD RowNumber INT IDENTITY\nSET @a = 1",
       "ALTER TABLE \"#t\" ADD RowNumber INT GENERATED BY DEFAULT AS IDENTITY;\nv_a := 1;"},
      {"ALTER TABLE t ADD n BIGINT IDENTITY(10, -2) NOT NULL;",
       "ALTER TABLE t ADD n BIGINT GENERATED BY DEFAULT AS IDENTITY (START WITH 10 INCREMENT BY -2 MAXVALUE 10) NOT NULL;"},
      {"ALTER TABLE t ADD c NVARCHAR(10) NULL\nSET @a = 1", "ALTER TABLE t ADD c NVARCHAR(10) NULL;\nv_a := 1;"},
  };
  ExpectBodies(cases);
}

TEST(Drop, OracleIgnoresAMissingTableInABlock) {
  const Case cases[] = {
      {"DROP TABLE IF EXISTS t;",
       "BEGIN\n   EXECUTE IMMEDIATE 'DROP TABLE t';\nEXCEPTION\n   WHEN OTHERS THEN NULL;\nEND;\n/"},
      {"DROP TABLE IF EXISTS [O'Brien];",
       "BEGIN\n   EXECUTE IMMEDIATE 'DROP TABLE O''Brien';\nEXCEPTION\n   WHEN OTHERS THEN NULL;\nEND;\n/"},
      {"DROP TRIGGER IF EXISTS tr",
       "BEGIN\n   EXECUTE IMMEDIATE 'DROP TRIGGER tr';\nEXCEPTION\n   WHEN OTHERS THEN NULL;\nEND;\n/"},
  };
  ExpectBodies(cases, From(SQL_SQLSERVER, SQL_ORACLE));
}

TEST(Drop, OtherTargetsRewriteTheirForms) {
  const Case db2_to_oracle[] = {
      {"DECLARE GLOBAL TEMPORARY TABLE SESSION.g (a INT);\nDROP TABLE g;",
       "CREATE GLOBAL TEMPORARY TABLE g (a NUMBER(10));\nEXECUTE IMMEDIATE 'TRUNCATE TABLE g';"},
      {"DROP DATABASE d;", "/* DROP DATABASE d; */"},
      {"DROP STOGROUP g;", "/* DROP STOGROUP g; */"},
  };
  ExpectBodies(db2_to_oracle, From(SQL_DB2, SQL_ORACLE));
  const Case db2[] = {{"DROP STOGROUP g;", "DROP STOGROUP g;"}};
  ExpectBodies(db2, From(SQL_DB2, SQL_DB2));
  const Case mysql_to_oracle[] = {
      {"DROP DATABASE IF EXISTS d;", "DROP USER d CASCADE;"},
      {"DROP SCHEMA IF EXISTS s;", "DROP USER s CASCADE;"},
  };
  ExpectBodies(mysql_to_oracle, From(SQL_MYSQL, SQL_ORACLE));
  const Case to_mysql[] = {{"DROP SEQUENCE s;", "CALL DropSequence('s');"}};
  ExpectBodies(to_mysql, From(SQL_ORACLE, SQL_MYSQL));
}

TEST(TempProcedures, LiveInPgTemp) {
  const Case cases[] = {
      {"CREATE PROCEDURE #Add @a INT AS\nBEGIN\n  SET @a = 1\nEND",
       "CREATE OR REPLACE PROCEDURE pg_temp.\"#add\" ( va INT) AS $$\nBEGIN\n  va := 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROC ##G AS\nBEGIN\n  RETURN\nEND",
       "CREATE OR REPLACE PROCEDURE pg_temp.\"##g\"() AS $$\nBEGIN\n  RETURN;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
  const Case bodies[] = {
      {"EXEC #Add 1, @b = 2", "CALL pg_temp.\"#add\"(1, vb => 2);"},
      {"EXECUTE #add\nDROP PROCEDURE #Add", "CALL pg_temp.\"#add\"();\nDROP PROCEDURE pg_temp.\"#add\";"},
      {"EXEC tempdb..#Prep\nDROP PROCEDURE IF EXISTS tempdb..#Prep",
       "CALL pg_temp.\"#prep\"();\nDROP PROCEDURE IF EXISTS pg_temp.\"#prep\";"},
  };
  ExpectBodies(bodies);
}

}  // namespace
