// The create side of the database: schemas, tables, sequences and views.
#include <gtest/gtest.h>

#include "MSS/mss_db.h"
#include "MSS/mss_seqv.h"
#include "MSS/mss_w_rows_fakes.h"
#include "MSS/odb_errs.h"

namespace {

using rows_test::column;
using rows_test::make_schema;
using rows_test::table_conn;

// The test and the database share one fake connection: the test scripts answers and refusals on
// it, and reads back what the database sent. Member order matters, since the engine settings and
// the connection must exist before the database is built from them.
struct db_fixture : ::testing::Test {
  writer_test::engine_scope engine;
  std::shared_ptr<table_conn> conn = std::make_shared<table_conn>();
  mss_writer_database db{L"db", 0, conn};
  std::vector<std::pair<std::wstring, std::string>> reports;

  void SetUp() override {
    // Collects the failures that a create loop survives. Errors that end the call arrive as
    // exceptions instead and leave this list empty.
    db.report_error = [this](const std::wstring& prefix, const tk_exception& e) {
      reports.emplace_back(prefix, e.message());
    };
  }
};

// Schemas.

TEST_F(db_fixture, CreateSchemaSkipsDboAndQuotesTheName) {
  // The check for dbo ignores case, and nothing at all is sent for it.
  db.create_schema(L"DBO");
  EXPECT_TRUE(conn->sent.empty());
  db.create_schema(L"sales");
  db.create_schema(L"a'b]c");
  // The name appears twice with different quoting. As a literal only its quote is doubled, giving
  // 'a''b]c'. As an identifier its bracket is doubled, and because that statement sits inside a
  // string, its quote is doubled as well, giving [a''b]]c]. The nested string is needed because
  // CREATE SCHEMA must be alone in its batch and cannot follow IF directly.
  EXPECT_EQ(conn->sent, (std::vector<std::wstring>{
                            L"IF NOT EXISTS (SELECT  SCHEMA_NAME FROM    INFORMATION_SCHEMA.SCHEMATA WHERE   "
                            L"SCHEMA_NAME = 'sales' ) BEGIN EXEC sp_executesql N'CREATE SCHEMA [sales]' END",
                            L"IF NOT EXISTS (SELECT  SCHEMA_NAME FROM    INFORMATION_SCHEMA.SCHEMATA WHERE   "
                            L"SCHEMA_NAME = 'a''b]c' ) BEGIN EXEC sp_executesql N'CREATE SCHEMA [a''b]]c]' END"}));
}

// Column clauses of CREATE TABLE.

TEST(mss_w_rows_column_clause, TypesNullsAndDefaults) {
  writer_test::engine_scope engine;
  udb_indexes indexes;
  // Only the primary index forces NOT NULL, so k gets it and u, under a merely unique index, does
  // not.
  indexes.push_back(udb_index(L"pk", true, true, {L"k"}));
  indexes.push_back(udb_index(L"ux", true, false, {L"u"}));
  struct row_case {
    t_ftd col;
    std::wstring expected;
  };
  // NVARCHAR(n) brings its own trailing blank, hence two blanks before DEFAULT and one at the end
  // without it. A numeric column takes a default only if it is a plain number or known function,
  // so "1; DROP TABLE x" is dropped without an error. On a date column NOW() is translated,
  // GetUtcDate() keeps its spelling, marker 9 gives CURRENT_TIMESTAMP, and other text is quoted.
  const std::vector<row_case> cases = {
      {column(L"id", VT_I4, 4, true), L"\t[id] INT IDENTITY NOT NULL"},
      {column(L"name", VT_BSTR, 50), L"\t[name] NVARCHAR(50) "},
      {column(L"k", VT_I4, 4), L"\t[k] INT NOT NULL"},
      {column(L"K2", VT_I4, 4), L"\t[K2] INT"},
      {column(L"u", VT_I4, 4), L"\t[u] INT"},
      {column(L"s", VT_BSTR, 10, false, false, ole_variant(L"it's")), L"\t[s] NVARCHAR(10)  DEFAULT 'it''s'"},
      {column(L"n", VT_I4, 4, false, true, ole_variant(5)), L"\t[n] INT NOT NULL DEFAULT 5"},
      {column(L"r", VT_R8, 8, false, false, ole_variant(L"-1.5")), L"\t[r] FLOAT DEFAULT -1.5"},
      {column(L"bad", VT_I4, 4, false, false, ole_variant(L"1; DROP TABLE x")), L"\t[bad] INT"},
      {column(L"fn", VT_I4, 4, false, false, ole_variant(L"GETDATE()")), L"\t[fn] INT DEFAULT GETDATE()"},
      {column(L"d1", VT_DATE, 0, false, false, ole_variant(L"NOW()")), L"\t[d1] DATETIME2 DEFAULT getdate()"},
      {column(L"d2", VT_DATE, 0, false, false, ole_variant(L"GetUtcDate()")), L"\t[d2] DATETIME2 DEFAULT GetUtcDate()"},
      {column(L"d3", VT_DATE, 0, false, false, ole_variant(), 9), L"\t[d3] DATETIME2 DEFAULT CURRENT_TIMESTAMP"},
      {column(L"d4", VT_DATE, 0, false, false, ole_variant(L"1999-12-31'x")),
       L"\t[d4] DATETIME2 DEFAULT '1999-12-31''x'"},
      {column(L"g", VT_BSTR, 0, false, false, ole_variant(L"NEWID()"), 1), L"\t[g]  uniqueidentifier DEFAULT newid()"},
      {column(L"x]; DROP TABLE y; --", VT_I4, 4), L"\t[x]]; DROP TABLE y; --] INT"},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(std::string(c.col.name.begin(), c.col.name.end()));
    EXPECT_EQ(mss_column_clause(c.col, indexes), c.expected);
  }
}

// Tables.

TEST_F(db_fixture, CreateTableSendsTheStatementAndOpensTheTable) {
  auto schema = make_schema({column(L"id", VT_I4, 4, true), column(L"name", VT_BSTR, 50)});
  // Opening the new table asks for its row count, so the reply is scripted before the call.
  conn->answers[L"SELECT COUNT(*) FROM [dbo].[T]"] = {{ole_variant(0)}};
  // Set beforehand to show that creating a table clears the flag; append mode further down leaves
  // it alone.
  db.has_primary_key = true;
  std::unique_ptr<udb_recordset> table = db.create_table(L"T", *schema, udb_indexes());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(conn->sent.at(0), L"CREATE TABLE [dbo].[T] (\r\n\t[id] INT IDENTITY NOT NULL,\r\n\t[name] NVARCHAR(50) )");
  // The list keeps the name as the caller gave it, while the recordset carries the full bracketed
  // form.
  EXPECT_EQ(db.tables, std::vector<std::wstring>{L"T"});
  EXPECT_FALSE(db.has_primary_key);
  EXPECT_EQ(table->schema.size(), 2u);
  EXPECT_EQ(table->table_name, L"[dbo].[T]");
  // The reference cast throws if the result is not an mss_table. The flag comes from the identity
  // column of the schema.
  EXPECT_TRUE(dynamic_cast<mss_table&>(*table).b_identity);
}

TEST_F(db_fixture, RefusedCreateTablePassesTheServerError) {
  auto schema = make_schema({column(L"a", VT_I4, 4)});
  conn->refused_prefixes = {L"CREATE TABLE"};
  EXPECT_THROW(db.create_table(L"T", *schema, udb_indexes()), odb_exception);
  // A table enters the list only after the server has accepted the CREATE.
  EXPECT_TRUE(db.tables.empty());
}

TEST_F(db_fixture, ExistingTableIsRefusedOutsideAppendMode) {
  auto schema = make_schema({column(L"a", VT_I4, 4)});
  // Listed as T and requested as t: the lookup ignores case, as a second table differing only in
  // case would usually clash on the server.
  db.tables = {L"T"};
  try {
    db.create_table(L"t", *schema, udb_indexes());
    FAIL() << "no exception";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.message(), "The specified table already exists");
  }
  // The refusal is decided from the list alone, before anything is sent.
  EXPECT_TRUE(conn->sent.empty());
}

TEST_F(db_fixture, AppendModeOpensTheExistingTable) {
  db.flags = UDB_OPEN_APPEND;
  db.tables = {L"T"};
  db.has_primary_key = true;
  // Scripts the table as the server would describe it, since append mode reads the structure
  // instead of creating it.
  conn->add_table(L"[dbo].[T]", L"T", L"dbo", {column(L"a", VT_I4, 4)});
  auto schema = make_schema({column(L"a", VT_I4, 4, false, false, ole_variant(), 7)});
  std::unique_ptr<udb_recordset> table = db.create_table(L"T", *schema, udb_indexes());
  EXPECT_TRUE(conn->sent_starting(L"CREATE").empty());
  EXPECT_EQ(db.tables, std::vector<std::wstring>{L"T"});
  EXPECT_TRUE(db.has_primary_key);
  // The marker 7 comes from the caller's schema: the server's description of the column does not
  // have it, so it has to be copied onto the opened table.
  EXPECT_EQ(table->schema.at(0)->dw_reserved, 7);
}

TEST_F(db_fixture, OtherColumnCountIsAStructureError) {
  db.flags = UDB_OPEN_APPEND;
  db.tables = {L"T"};
  conn->add_table(L"[dbo].[T]", L"T", L"dbo", {column(L"a", VT_I4, 4)});
  // Two columns are requested and the server's table has one; the counts must agree before rows
  // can be matched to columns.
  auto schema = make_schema({column(L"a", VT_I4, 4), column(L"b", VT_I4, 4)});
  try {
    db.create_table(L"T", *schema, udb_indexes());
    FAIL() << "no exception";
  } catch (const tk_exception& e) {
    // Caught as the base type, because this error is raised by the writer and not by the server.
    EXPECT_EQ(e.message(), "The structure of data source does not conform to the destination table.");
    EXPECT_EQ(e.level(), 1);
  }
}

TEST_F(db_fixture, ReadOnlyDatabaseCreatesNoTable) {
  // This open flag makes the database read-only for creation, and breaking that is a programming
  // error: an assertion, not a server refusal.
  db.flags = UDB_OPEN_CONVERT;
  auto schema = make_schema({column(L"a", VT_I4, 4)});
  EXPECT_THROW(db.create_table(L"T", *schema, udb_indexes()), tk_mail_assertion);
}

TEST_F(db_fixture, EmptyTableBracketsTheName) {
  db.empty_table(L"x]; DROP TABLE y; --");
  // The name is bracketed as a whole and gets no dbo prefix, unlike in create_table.
  EXPECT_EQ(conn->sent, std::vector<std::wstring>{L"delete from [x]]; DROP TABLE y; --]"});
}

TEST_F(db_fixture, AmendSchemaRefinesDatesAndReadsSpatialColumnsAsText) {
  conn->add_table(L"[dbo].[T]", L"T", L"dbo",
                  {column(L"g", VT_ARRAY_UI1, 100), column(L"d", VT_BSTR, 10), column(L"n", VT_I4, 4)});
  // Supplies the server's own type names, keyed by the bracketed table name. The first description
  // gives g as bytes and d as text, and these names correct that.
  db.columns[L"[dbo].[T]"] = {{L"g", L"geography"}, {L"d", L"date"}, {L"n", L"int"}};
  // A spatial column is read through STAsText() and keeps its name by an alias, so lookups by name
  // still work. Once one column needs this, the select has to list all of them.
  const std::wstring refined = L"SELECT [g].STAsText() as [g],[d],[n] FROM [dbo].[T]";
  conn->answers[refined] = {};
  std::unique_ptr<udb_recordset> table = db.get_table1(L"T", MSS_OPEN_READ_ONLY | MSS_OPEN_NO_KEYS);
  EXPECT_EQ(conn->sent.back(), refined);
  EXPECT_EQ(table->schema[0]->type, VT_BSTR);
  EXPECT_EQ(table->schema[0]->dw_reserved, 8);
  // Size 0 stands for unlimited, since the text form of a shape has no fixed length and the former
  // 100 bytes say nothing about it.
  EXPECT_EQ(table->schema[0]->size, 0);
  EXPECT_EQ(table->schema[1]->type, VT_DATE);
  // The column goes from text to VT_DATE with marker 2, the one that the type functions write as
  // DATE.
  EXPECT_EQ(table->schema[1]->dw_reserved, 2);
}

TEST_F(db_fixture, AmendSchemaWithoutSpatialColumnsAsksNothingMore) {
  conn->add_table(L"[dbo].[T]", L"T", L"dbo", {column(L"t", VT_BSTR, 10)});
  db.columns[L"[dbo].[T]"] = {{L"t", L"time"}};
  std::unique_ptr<udb_recordset> table = db.get_table1(L"T", MSS_OPEN_READ_ONLY | MSS_OPEN_NO_KEYS);
  // The refined select would start with a bracketed column name. Type corrections such as time to
  // marker 3 are made on the descriptors and need no new query.
  EXPECT_TRUE(conn->sent_starting(L"SELECT [").empty());
  EXPECT_EQ(table->schema[0]->dw_reserved, 3);
}

// Sequences.

TEST_F(db_fixture, SequencesDropCreateAndMakeTheirSchema) {
  db.create_sequences({udb_sequence(L"sales.s", 1, 1, -5, 100, true), udb_sequence(L"t", 3, 2, 0, 9, false)});
  // Each sequence is dropped before it is created. A schema other than dbo is made in between,
  // because the CREATE needs it and the DROP has IF EXISTS. A name without a schema goes to dbo,
  // and CYCLE is written only when requested.
  EXPECT_EQ(conn->sent, (std::vector<std::wstring>{
                            L"DROP SEQUENCE IF EXISTS [sales].[s]",
                            mss_create_schema_text(L"sales"),
                            L"CREATE SEQUENCE [sales].[s] START WITH 1 INCREMENT BY 1 MINVALUE -5 MAXVALUE 100 CYCLE",
                            L"DROP SEQUENCE IF EXISTS [dbo].[t]",
                            L"CREATE SEQUENCE [dbo].[t] START WITH 3 INCREMENT BY 2 MINVALUE 0 MAXVALUE 9",
                        }));
}

TEST_F(db_fixture, RefusedSequenceIsReportedAndTheNextFollows) {
  conn->refused_prefixes = {L"DROP SEQUENCE", L"CREATE SEQUENCE [dbo].[a]"};
  db.create_sequences({udb_sequence(L"a", 1, 1, 1, 2, false), udb_sequence(L"b", 1, 1, 1, 2, false)});
  // Three statements are refused but one report arrives: a refused DROP passes silently, and only
  // the refused CREATE is reported, with its statement in the message.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].second.find("CREATE SEQUENCE [dbo].[a]"), std::string::npos);
  EXPECT_EQ(conn->sent.back(), L"CREATE SEQUENCE [dbo].[b] START WITH 1 INCREMENT BY 1 MINVALUE 1 MAXVALUE 2");
}

TEST_F(db_fixture, RefusedSequenceSchemaEndsTheRun) {
  // A missing schema is not treated like a single bad sequence: the exception leaves the loop, so
  // b is not tried either, although it needs no schema.
  conn->refused_prefixes = {L"IF NOT EXISTS"};
  EXPECT_THROW(db.create_sequences({udb_sequence(L"s1.a", 1, 1, 1, 2, false), udb_sequence(L"b", 1, 1, 1, 2, false)}),
               odb_exception);
  EXPECT_TRUE(conn->sent_starting(L"CREATE SEQUENCE").empty());
}

// Views.

TEST_F(db_fixture, ViewWithAnUnacceptableNameIsRenamed) {
  // A view name may not start with a digit, so 1v becomes _1v in both the DROP and the CREATE. The
  // body goes through refine_view on the way, which turns now() into getdate().
  db.create_views({{L"1v", L"select 1"}, {L"v", L"select now() from t"}});
  EXPECT_EQ(conn->sent, (std::vector<std::wstring>{
                            L"IF OBJECT_ID('_1v') IS NOT NULL DROP VIEW [dbo].[_1v]",
                            L"CREATE VIEW [dbo].[_1v] AS select 1",
                            L"IF OBJECT_ID('v') IS NOT NULL DROP VIEW [dbo].[v]",
                            L"CREATE VIEW [dbo].[v] AS select getdate() from t",
                        }));
  // The rename is recorded, so that later code can find the view by its old name.
  EXPECT_EQ(db.names_map.get_tn_mapped_name(L"1v", true), L"_1v");
}

TEST_F(db_fixture, RefusedViewIsReportedWithItsName) {
  conn->refused_prefixes = {L"CREATE VIEW [dbo].[a]"};
  db.create_views({{L"a", L"select 1"}, {L"b", L"select 2"}});
  // The prefix names the view as the caller spelled it, and the text is a fixed message in place
  // of the server's own. The loop then goes on to b.
  EXPECT_EQ(reports, (std::vector<std::pair<std::wstring, std::string>>{
                         {L"View 'a'", "Can't create view. Contact to support@corvantis.example for the solution."}}));
  EXPECT_EQ(conn->sent.back(), L"CREATE VIEW [dbo].[b] AS select 2");
}

TEST(mss_w_rows_views, DropTextDoublesQuotes) {
  // The first argument is the plain name and goes into a literal, so its quote is doubled. The
  // second is already bracketed and is used unchanged.
  EXPECT_EQ(mss_drop_view_text(L"o'v", L"[dbo].[o'v]"), L"IF OBJECT_ID('o''v') IS NOT NULL DROP VIEW [dbo].[o'v]");
}

TEST(mss_w_rows_views, RefineView) {
  // The one-argument isnull(x) becomes a test for null, while the two-argument ifnull becomes SQL
  // Server's isnull, which must not be rewritten again. Nested calls are both translated. Text
  // inside single quotes stays as it is, backticks included. A call at the very start of the text
  // is left alone, and so is a bare now at its end, where the word has nothing after it.
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"select now() from t", L"select getdate() from t"},
      {L"now() from t", L"now() from t"},
      {L"select isnull(x) from t", L"select (x) is null from t"},
      {L"select from_unixtime(x) from t", L"select DateAdd(ss,(x),'01-01-1970') from t"},
      {L"select curdate() from t", L"select cast(getdate() as date) from t"},
      {L"select curtime() from t", L"select convert(time, getdate()) from t"},
      {L"select _utf8 'abc' from t", L"select 'abc' from t"},
      {L"select ifnull(a,b), IFNULL(c,d) from t", L"select isnull(a,b), ISNULL(c,d) from t"},
      {L"select `a` from `t`", L"select [a] from [t]"},
      {L"select 'now()', '`a`' from t", L"select 'now()', '`a`' from t"},
      {L"select isnull(from_unixtime(x)) from t", L"select (DateAdd(ss,(x),'01-01-1970')) from t"},
      {L"select x, now", L"select x, now"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    EXPECT_EQ(mss_writer_database::refine_view(text), expected);
  }
}

}  // namespace
