/*
 * Runs the catalogue readers against a scripted server and checks which tables, columns,
 * sequences, views and schemas they store. A test places answers under exact SQL texts, calls a
 * single reader or read() as a whole, and compares the results and often the queries sent. A query
 * whose text is not in the script fails, so the constants below also fix the wording of the SQL.
 * The readers take the login and the view_owned flag from the engine, so the fixture sets these up
 * before a database is read.
 */
#include "MSS/mss_cata.h"

#include <gtest/gtest.h>

#include "MSS/mss_engine.h"
#include "MSS/mss_fakes.h"

using namespace mss_test;

namespace {

// Used when tables are limited to one owner. kColumnsAll below is the same query without the
// schema condition.
const std::wstring kColumnsDbo =
    L"select TABLE_NAME, COLUMN_NAME, DATA_TYPE from INFORMATION_SCHEMA.COLUMNS where TABLE_SCHEMA='dbo' and "
    L"TABLE_NAME not in ('sysalternates','sysconstraints','syssegments')";
const std::wstring kColumnsAll =
    L"select TABLE_NAME, COLUMN_NAME, DATA_TYPE from INFORMATION_SCHEMA.COLUMNS where "
    L"TABLE_NAME not in ('sysalternates','sysconstraints','syssegments')";
// The type list is itself a quoted list, so 'TABLE' keeps its single quotes inside the
// double-quoted argument.
const std::wstring kSpTablesDbo = L"exec sp_tables @table_owner='dbo', @table_type=\"'TABLE'\"";
const std::wstring kSpTablesAll = L"exec sp_tables @table_type=\"'TABLE'\"";
// Start and increment are cast to int but the limits to bigint, so limits beyond 32 bits arrive
// whole and are cut down on the client.
const std::wstring kSequences =
    L"SELECT CAST(name AS varchar), CAST(start_value AS int), CAST(increment AS int), CAST(minimum_value AS "
    L"bigint), CAST(maximum_value AS bigint), is_cycling FROM SYS.SEQUENCES";
const std::wstring kViews =
    L"select name, definition from sys.objects o join sys.sql_modules m on m.object_id = o.object_id where "
    L"o.type = 'V'";

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.login = L"u";
    // The column id comes twice with different types on purpose, to show which row wins.
    server.script[kColumnsDbo] =
        answer{{{L"t1", L"id", L"int"}, {L"t1", L"name", L"nvarchar"}, {L"t1", L"id", L"bigint"}}};
    server.script[kColumnsAll] = server.script[kColumnsDbo];
    server.script[kSequences] =
        answer{{{L"seq", 1, 2, INT64_MIN, INT64_MAX, true}, {L"small", 5, -1, -10LL, 10LL, false}}};
    // v1 carries what has to be cleaned out of a view text; v2 has no SELECT and must be left out.
    server.script[kViews] =
        answer{{{L"v1", L"CREATE VIEW v1 AS SELECT TOP 100 PERCENT a FROM [dbo].[t] WITH (NOLOCK)  "},
                {L"v2", L"CREATE VIEW v2 AS EXEC x"}}};
  }
  // The TABLES rowset: owner at column 2, name at column 3.
  mss_tables_rowset rowset(std::vector<row> rows, std::vector<std::wstring>* asked = nullptr) {
    // The rows are copied into the function, which runs after this helper has returned. Each call
    // makes a new recordset, so reading starts at the first row again. The list behind asked is
    // only pointed to and must outlive the function.
    return [rows, asked](const std::wstring& schema) {
      if (asked) asked->push_back(schema);
      return std::unique_ptr<udb_recordset>(new fake_rows(rows));
    };
  }

  mss_engine engine{0};
  fake_server server;
};

}  // namespace

TEST_F(CatalogueTest, TablesFromTheCatalogueRowset) {
  // 0xA1 contains the bit 0x80, while the 0x01 used in other tests does not.
  fake_database db(server, L"db", 0xA1, L"");
  mss_column_map columns;
  std::vector<std::wstring> asked;
  mss_catalogue::read(db, L"", rowset({{L"db", L"dbo", L"t1"}, {L"db", L"dbo", L"t2"}}, &asked), columns);
  // The empty schema passed to read() is turned into dbo before the rowset is asked.
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"dbo"}));
  // These names take the owner from the rowset. The column rows carry no owner, so the keys
  // checked below are built from the engine's login u instead.
  EXPECT_EQ(db.tables, (std::vector<std::wstring>{L"dbo.t1", L"dbo.t2"}));
  // Views are not read with 0x80.
  EXPECT_EQ(server.queries, (std::vector<std::wstring>{kColumnsDbo, kSequences}));
  EXPECT_TRUE(db.views.empty());
  // Three rows for the same table make one entry. The size is checked first because operator[] on
  // a map adds missing keys.
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(columns[L"[u].[t1]"][L"id"], L"bigint");  // a later row replaces the type
  EXPECT_EQ(columns[L"[u].[t1]"][L"name"], L"nvarchar");
}

// When the rowset fails, the tables come from sp_tables. An empty schema asks for dbo if
// view_owned is set and for every owner if not; SA also drops the owner filter. With view_owned
// set the table is stored by its bare name t1, otherwise as [dbo].[t1]. A quote in the schema is
// doubled, so o'x is sent as o''x.
TEST_F(CatalogueTest, SecondTableMethod) {
  struct {
    bool view_owned;
    const wchar_t* schema;
    std::wstring query;
    std::vector<std::wstring> tables;
  } cases[] = {
      {true, L"", kSpTablesDbo, {L"t1"}},
      {true, L"SA", L"exec sp_tables @table_type=\"'TABLE'\"", {L"t1"}},
      {false, L"", kSpTablesAll, {L"[dbo].[t1]"}},
      {true, L"o'x", L"exec sp_tables @table_owner='o''x', @table_type=\"'TABLE'\"", {L"t1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view_owned << std::wstring(c.schema).size());
    engine.view_owned = c.view_owned;
    // Cleared so that queries[0] is the first query of this case and not of an earlier one.
    server.queries.clear();
    server.script[c.query] = answer{{{L"db", L"dbo", L"t1", L"TABLE"}}};
    fake_database db(server, L"db", 0xA1, c.schema);
    mss_column_map columns;
    // A rowset that fails is passed over without a word.
    mss_catalogue::read(
        db, c.schema, [](const std::wstring&) -> std::unique_ptr<udb_recordset> { throw odb_exception(L"no rowset"); },
        columns);
    ASSERT_FALSE(server.queries.empty());
    EXPECT_EQ(server.queries[0], c.query);
    EXPECT_EQ(db.tables, c.tables);
  }
}

// A failed column query leaves the map empty but keeps the tables already read, and the sequence
// and view readers still get their turn in that order.
TEST_F(CatalogueTest, FailingReadersAreLoggedAndTheNextRuns) {
  server.script[kColumnsDbo] = failure();
  server.script[kSequences] = failure();
  server.script[kViews] = answer{{{L"v", L"select 1"}}};
  fake_database db(server, L"db", 0x01, L"");
  mss_column_map columns;
  mss_catalogue::read(db, L"", rowset({{L"db", L"dbo", L"t1"}}), columns);
  EXPECT_EQ(server.queries, (std::vector<std::wstring>{kColumnsDbo, kSequences, kViews}));
  EXPECT_EQ(db.tables.size(), 1u);
  EXPECT_TRUE(columns.empty());
  ASSERT_EQ(db.views.size(), 1u);
  EXPECT_EQ(db.views[0].second, L"select 1");
}

// Limits outside the int range are clamped, so INT64_MIN becomes INT32_MIN, while -10 fits and
// passes unchanged.
TEST_F(CatalogueTest, SequencesAreBoundedTo32Bits) {
  fake_database db(server, L"db", 0xA1, L"");
  mss_catalogue::init_sequencies(db, L"");
  ASSERT_EQ(db.sequences.size(), 2u);
  EXPECT_EQ(db.sequences[0].name, L"seq");
  EXPECT_EQ(db.sequences[0].start, 1);
  EXPECT_EQ(db.sequences[0].increment, 2);
  EXPECT_EQ(db.sequences[0].minimum, INT32_MIN);
  EXPECT_EQ(db.sequences[0].maximum, INT32_MAX);
  EXPECT_TRUE(db.sequences[0].cycling);
  EXPECT_EQ(db.sequences[1].increment, -1);
  EXPECT_EQ(db.sequences[1].minimum, -10);
  EXPECT_FALSE(db.sequences[1].cycling);
}

TEST_F(CatalogueTest, ViewTexts) {
  struct {
    bool view_owned;
    const wchar_t* definition;
    bool found;
    const wchar_t* text;
  } cases[] = {
      {true, L"CREATE VIEW v AS SELECT TOP 100 PERCENT a FROM [dbo].[t] WITH (NOLOCK) ", true, L"SELECT  a FROM t"},
      {false, L"CREATE VIEW v AS SELECT a FROM [dbo].[t]", true, L"SELECT a FROM dbo.t"},
      {true, L"create view preselected as select 1", true, L"selected as select 1"},
      {true, L"CREATE VIEW v AS EXEC x", false, L""},
      {true, L"selec", false, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view_owned << std::wstring(c.definition).size());
    std::wstring text;
    EXPECT_EQ(mss_catalogue::view_text(c.definition, c.view_owned, text), c.found);
    if (c.found) {
      EXPECT_EQ(text, c.text);
    }
  }
}

TEST_F(CatalogueTest, ViewsAreReadUnlessAskedNot) {
  fake_database db(server, L"db", 0x01, L"");
  mss_catalogue::init_views(db, L"");
  ASSERT_EQ(db.views.size(), 1u);  // v2 has no select
  EXPECT_EQ(db.views[0].first, L"v1");
  EXPECT_EQ(db.views[0].second, L"SELECT  a FROM t");
}

TEST_F(CatalogueTest, SchemaList) {
  // The database name d]b is bracketed with its closing bracket doubled, giving [d]]b].
  const std::wstring query = L"SELECT name FROM [d]]b].sys.schemas where principal_id < 16384";
  struct {
    answer reply;
    std::vector<std::wstring> list;
  } cases[] = {
      {answer{{{L"dbo"}, {L"sales"}}}, {L"dbo", L"sales"}},
      {answer{}, {L"dbo"}},
      {failure(), {L"dbo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list.size());
    server.script[query] = c.reply;
    fake_database db(server, L"d]b", 0x01, L"");
    // The old entry shows that the list is replaced and not extended. An empty answer and a failed
    // query both leave dbo as the single entry.
    std::vector<std::wstring> list{L"old"};
    mss_catalogue::get_schema_info(db, list);
    EXPECT_EQ(list, c.list);
  }
}

// The last argument picks the place to look: false counts in SYS.INDEXES, true in the table
// constraints. A count of 0 and a failed query both give false, so a caller cannot tell a missing
// index from an error.
TEST_F(CatalogueTest, IndexExistence) {
  server.script[L"SELECT COUNT(*) FROM SYS.INDEXES WHERE NAME='ix'"] = answer{{{1}}};
  server.script[L"SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE CONSTRAINT_NAME='pk'"] =
      answer{{{0}}};
  server.script[L"SELECT COUNT(*) FROM SYS.INDEXES WHERE NAME='bad'"] = failure();
  fake_database db(server, L"db", 0x01, L"");
  EXPECT_TRUE(mss_catalogue::is_index_exist(db, L"ix", false));
  EXPECT_FALSE(mss_catalogue::is_index_exist(db, L"pk", true));
  EXPECT_FALSE(mss_catalogue::is_index_exist(db, L"bad", false));
  EXPECT_FALSE(mss_catalogue::is_index_exist(db, L"x'y", false));  // sent as 'x''y', unknown: fails
  EXPECT_EQ(server.queries.back(), L"SELECT COUNT(*) FROM SYS.INDEXES WHERE NAME='x''y'");
}
