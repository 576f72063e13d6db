// CREATE dispatcher and routine headers, ALTER PROCEDURE, FUNCTION and
// TRIGGER (SQL Server to PostgreSQL); index options and the ON filegroup clause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan_fixture.h"
#include "parser_access.h"
#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;

namespace {
using testing_sqlparser::TextOf;
using testing_sqlparser::Scan;

TEST(CreateHeader, ProcedureHeaderAndClosingText) {
  const Case cases[] = {
      {"create proc p as begin select 1 end",
       "create or replace procedure p(INOUT cur refcursor DEFAULT NULL) as $$ begin open cur for select 1; end;\n"
       "$$ language plpgsql;"},
      {"CREATE PROC p AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      // OR REPLACE stays and no second one is added.
      {"CREATE OR REPLACE PROCEDURE p AS BEGIN SELECT 1; END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      // A bare PROCEDURE gets CREATE from the dispatcher.
      {"PROCEDURE p AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      // No name: the header is converted and nothing else.
      {"CREATE PROCEDURE", "CREATE OR REPLACE PROCEDURE"},
      // The default schema goes however it is quoted.
      {"CREATE PROCEDURE \"dbo\".\"p\" @a INT AS SET @a = 1",
       "CREATE OR REPLACE PROCEDURE \"p\" ( va INT) AS $$\nBEGIN va := 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE [dbo].p @a INT AS SET @a = 1",
       "CREATE OR REPLACE PROCEDURE p ( va INT) AS $$\nBEGIN va := 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      // A comment before the name, blanks around its dot, the parameters on the next line.
      {"CREATE PROCEDURE /* note */ dbo . p\n  @a INT\nAS SET @a = 1",
       "CREATE OR REPLACE PROCEDURE /* note */ p (\n  va INT)\nAS $$\nBEGIN va := 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE -- note\n  dbo.p @a INT AS SET @a = 1",
       "CREATE OR REPLACE PROCEDURE -- note\n  p ( va INT) AS $$\nBEGIN va := 1;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(CreateHeader, AlterAndCreateOrAlterBecomeCreateOrReplace) {
  const Case cases[] = {
      {"ALTER PROCEDURE p @a INT AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"alter proc p as begin select 1 end",
       "create or replace procedure p(INOUT cur refcursor DEFAULT NULL) as $$ begin open cur for select 1; end;\n"
       "$$ language plpgsql;"},
      {"ALTER FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE OR ALTER PROCEDURE p AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE OR ALTER FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
      // A trigger: a trigger function, then CREATE OR REPLACE TRIGGER.
      {"CREATE OR ALTER TRIGGER tr ON t AFTER INSERT AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION tr_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER tr AFTER INSERT \nON t \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE tr_trigger_function();\n"},
      {"ALTER TRIGGER tr ON t AFTER INSERT AS BEGIN SET NOCOUNT ON END",
       "CREATE OR REPLACE FUNCTION tr_trigger_function()\nRETURNS TRIGGER\nAS $$ BEGIN RETURN NULL; END;\n"
       "$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER tr AFTER INSERT \nON t \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE tr_trigger_function();\n"},
      // Other ALTER statements are not translated here.
      {"ALTER TABLE t ADD c INT", "ALTER TABLE t ADD c INT"},
      {"ALTER INDEX ix ON t REBUILD", "ALTER INDEX ix ON t REBUILD"},
  };
  ExpectConverted(cases);
}

TEST(CreateHeader, ObjectWordsWithoutTranslatorPassThrough) {
  const char* inputs[] = {
      "CREATE",
  };
  for (const char* in : inputs) {
    SCOPED_TRACE(in);
    EXPECT_EQ(ConvertRoutine(in), in);
  }
}

// A text starts with no kind of object, whatever an earlier one left; the
// temporary table's kind is that statement's alone.
TEST(CreateHeader, DispatcherRestoresTheKindOfObject) {
  SqlParser p;
  p.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParserTestAccess::CreateKind(p) = CREATED_INDEX;
  const char text[] = "CREATE GLOBAL TEMPORARY TABLE t (a INT)";
  char* out = nullptr;
  uint32_t len = 0;
  p.Convert(text, sizeof text - 1, &out, &len, nullptr);
  delete[] out;
  EXPECT_EQ(SqlParserTestAccess::CreateKind(p), CREATED_NOTHING);
}

TEST(CreateHeader, RoutineStateIsResetAfterTheRoutine) {
  SqlParser p;
  p.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  const char text[] = "CREATE PROCEDURE p @a INT AS BEGIN SELECT 1 END";
  char* out = nullptr;
  uint32_t len = 0;
  p.Convert(text, sizeof text - 1, &out, &len, nullptr);
  delete[] out;
  EXPECT_EQ(SqlParserTestAccess::Routine(p).object_type, 0);
  EXPECT_EQ(SqlParserTestAccess::Routine(p).parameters.head, nullptr);
}

TEST(CreateHeader, DollarQuoteAvoidsTheBodyText) {
  const Case cases[] = {
      {"CREATE PROCEDURE p AS BEGIN SELECT '$$' END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $body$ BEGIN OPEN cur FOR SELECT '$$'; "
       "END;\n"
       "$body$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS BEGIN SELECT '$$ $body$' END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $body1$ BEGIN OPEN cur FOR SELECT '$$ "
       "$body$'; END;\n"
       "$body1$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS BEGIN SELECT '$$ $body$ $body1$' END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $body2$ BEGIN OPEN cur FOR SELECT '$$ "
       "$body$ $body1$'; END;\n"
       "$body2$ LANGUAGE plpgsql;"},
      // A single "$" needs no other tag.
      {"CREATE PROCEDURE p AS BEGIN SELECT '$' END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT '$'; END;\n"
       "$$ LANGUAGE plpgsql;"},
      // Tags in names and words, whole or in parts of several tokens.
      {"CREATE PROCEDURE p AS BEGIN SELECT 1 AS [$body$], $$ END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $body1$ BEGIN OPEN cur FOR SELECT 1 AS "
       "\"$body$\", $$; END;\n"
       "$body1$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS BEGIN SELECT @x$body$ FROM t END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT @x$body$ FROM t; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS BEGIN SELECT @x$$ + $body FROM t END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $body$ BEGIN OPEN cur FOR SELECT @x$$ + $body "
       "FROM t; END;\n"
       "$body$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f() RETURNS INT AS BEGIN RETURN LEN('$$') END",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $body$ BEGIN RETURN LENGTH(RTRIM('$$')); END;\n$body$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(CreateHeader, TwoRoutinesInOneText) {
  EXPECT_EQ(
      ConvertRoutine("CREATE PROCEDURE a AS SELECT 1\nGO\nCREATE PROCEDURE b AS SELECT 2\nGO\n"),
      "CREATE OR REPLACE PROCEDURE a(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN OPEN cur FOR SELECT 1;\n\nEND;\n"
      "$$ LANGUAGE plpgsql;\n"
      "CREATE OR REPLACE PROCEDURE b(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN OPEN cur FOR SELECT 2;\n\nEND;\n"
      "$$ LANGUAGE plpgsql;\n");
}

// Each routine of a text picks its tag from its own body: a "$$" in one
// does not change the tag of the others, before or after it.
TEST(CreateHeader, DollarQuoteOfEachRoutineInOneText) {
  const std::string plain = "CREATE PROCEDURE a AS SELECT 1\nGO\n";
  const std::string dollars = "CREATE PROCEDURE b AS SELECT '$$'\nGO\n";
  const std::string single = "CREATE PROCEDURE c AS SELECT '$'\nGO\n";
  const std::string plain_out =
      "CREATE OR REPLACE PROCEDURE a(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN OPEN cur FOR SELECT 1;\n\nEND;\n"
      "$$ LANGUAGE plpgsql;\n";
  const std::string dollars_out =
      "CREATE OR REPLACE PROCEDURE b(INOUT cur refcursor DEFAULT NULL) AS $body$\nBEGIN OPEN cur FOR SELECT '$$';\n\n"
      "END;\n$body$ LANGUAGE plpgsql;\n";
  const std::string single_out =
      "CREATE OR REPLACE PROCEDURE c(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN OPEN cur FOR SELECT '$';\n\n"
      "END;\n$$ LANGUAGE plpgsql;\n";
  EXPECT_EQ(ConvertRoutine(dollars + plain + single), dollars_out + plain_out + single_out);
  EXPECT_EQ(ConvertRoutine(plain + single + dollars), plain_out + single_out + dollars_out);
  EXPECT_EQ(ConvertRoutine(single + dollars + plain), single_out + dollars_out + plain_out);
}

// Reads up to WITH, then runs the index options on it.
std::string IndexOptions(const std::string& text, SqlDialect target, bool* taken) {
  Scan scan(text, SQL_SQLSERVER, target);
  SqlParser& p = scan.parser();
  Token* t = p.GetNextToken();
  while (t != nullptr && !Token::IsWord(t, "WITH")) t = p.GetNextToken();
  *taken = p.ParseSqlServerIndexOptions(t);
  scan.ReadAll();
  return scan.Output();
}

TEST(IndexOptions, RemovedForPostgres) {
  const Case cases[] = {
      {"CONSTRAINT pk PRIMARY KEY (id) WITH (PAD_INDEX = OFF, FILLFACTOR = 90) ON [PRIMARY]",
       "CONSTRAINT pk PRIMARY KEY (id)"},
      {"PRIMARY KEY (id) WITH FILLFACTOR = 80", "PRIMARY KEY (id)"},
      {"PRIMARY KEY (id) WITH (FILLFACTOR = 80) ON PRIMARY", "PRIMARY KEY (id)"},
      {"PRIMARY KEY (id) WITH (FILLFACTOR = 80) ON [fg_data]", "PRIMARY KEY (id) ON [fg_data]"},
      {"PRIMARY KEY (id) WITH (FILLFACTOR = 80, DATA_COMPRESSION = PAGE)", "PRIMARY KEY (id)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    bool taken = false;
    EXPECT_EQ(IndexOptions(c.input, SQL_POSTGRESQL, &taken), c.expected);
    EXPECT_TRUE(taken);
  }
}

TEST(IndexOptions, UnknownOptionsAndSqlServerTarget) {
  bool taken = true;
  // A list of names the reader does not know goes whole too.
  EXPECT_EQ(IndexOptions("PRIMARY KEY (id) WITH (DATA_COMPRESSION = PAGE)", SQL_POSTGRESQL, &taken),
            "PRIMARY KEY (id)");
  EXPECT_TRUE(taken);
  const char* kept = "PRIMARY KEY (id) WITH (PAD_INDEX = OFF) ON [PRIMARY]";
  EXPECT_EQ(IndexOptions(kept, SQL_SQLSERVER, &taken), kept);
  EXPECT_TRUE(taken);
  Scan scan("x");
  EXPECT_FALSE(scan.parser().ParseSqlServerIndexOptions(nullptr));
}

// What a conversion tells the run of the routines and types its output
// creates: the name as written, its schema, and the parameter types that
// PostgreSQL tells a routine's overloads apart by, each as the output writes
// it. The run marks each routine by this signature and drops the others.
TEST(CreateHeader, OutputObjectsNameWhatTheOutputCreates) {
  using O = OutputObject;
  struct Row {
    const char* input;
    std::vector<OutputObject> objects;
  } rows[] = {
      {"CREATE FUNCTION hr.f (@a INT, @b DECIMAL(10,2)) RETURNS INT AS BEGIN RETURN @a END",
       {{O::FUNCTION, "hr.f", "hr", "hr", {"INT", "DECIMAL(10,2)"}}}},
      // OUTPUT, the result set's cursor and the return status are INOUT.
      {"CREATE PROCEDURE [Website].[Find] @s NVARCHAR(10), @n INT OUTPUT AS SELECT @s RETURN 1",
       {{O::PROCEDURE, "Website.Find", "Website", "website", {"VARCHAR(10)", "INT", "refcursor", "INT"}}}},
      {"CREATE PROCEDURE dbo.p AS SET NOCOUNT ON", {{O::PROCEDURE, "p", "", "", {}}}},
      // A table-valued parameter is an array of its type.
      {"CREATE FUNCTION f (@t dbo.lines READONLY) RETURNS INT AS BEGIN RETURN 1 END",
       {{O::FUNCTION, "f", "", "", {"lines[]"}}}},
      {"CREATE PROCEDURE p @t hr.lines READONLY AS SET NOCOUNT ON", {{O::PROCEDURE, "p", "", "", {"hr.lines[]"}}}},
      {"CREATE PROCEDURE [My Schema].[My Proc] AS SET NOCOUNT ON",
       {{O::PROCEDURE, "\"My Schema\".\"My Proc\"", "\"My Schema\"", "My Schema", {}}}},
      {"CREATE PROCEDURE #tmp @x INT AS SET NOCOUNT ON", {{O::PROCEDURE, "pg_temp.\"#tmp\"", "pg_temp", "pg_temp", {"INT"}}}},
      // A trigger's function, and those of its UPDATE(col) tests.
      {"CREATE TRIGGER sales.t ON sales.orders AFTER INSERT AS PRINT 'x'",
       {{O::FUNCTION, "sales.t_trigger_function", "sales", "sales", {}}}},
      {"CREATE TRIGGER t ON o AFTER UPDATE AS IF UPDATE(a) PRINT 'x'",
       {{O::FUNCTION, "t_trigger_function", "", "", {}}, {O::FUNCTION, "t_updated_function", "", "", {}}}},
      {"CREATE TYPE hr.code FROM VARCHAR(10)", {{O::TYPE, "hr.code", "hr", "hr", {}}}},
      {"CREATE TYPE [Sales].[Lines] AS TABLE (id INT)", {{O::TYPE, "Sales.Lines", "Sales", "sales", {}}}},
      {"SELECT 1", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    testing_sqlparser::ScriptConverter converter;
    converter.Convert(row.input);
    EXPECT_EQ(converter.parser().OutputObjects(), row.objects);
  }
}

TEST(OnFilegroup, ForeignKeyActionIsNoFilegroup) {
  Scan scan("ON DELETE CASCADE");
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.ParseOnFilegroup());
  EXPECT_EQ(TextOf(p.GetNextToken()), "ON");
}

}  // namespace
