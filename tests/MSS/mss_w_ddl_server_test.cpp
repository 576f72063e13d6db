// The writer's ODBC connection over FreeTDS against the TDS test server:
// catalogue calls, statements, queries and refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "MSS/mss_cdet.h"
#include "MSS/mss_keys.h"
#include "MSS/mss_tdef.h"
#include "MSS/mss_wconn.h"
#include "MSS/odb_conn.h"
#include "MSS/odb_errs.h"
#include "MSS/tds_fixture.h"
#include "MSS/writer_fakes.h"
#include "TK/tk_utils.h"

namespace {

using tds_test::tds_server;
using writer_test::engine_scope;

// The scripted server answers by statement text, so this has to match what mss_table_init_schema
// sends for table T of schema dbo, blank for blank. A change to that query's wording needs the
// same change here.
const char kDetails[] =
    "SELECT SC.name, t.name as type_name, SD.definition, SC.precision, SC.scale FROM sys.tables ST INNER JOIN "
    "sys.columns SC ON ST.object_id = SC.object_id INNER JOIN sys.types t ON t.user_type_id = SC.user_type_id LEFT "
    "JOIN sys.default_constraints SD ON ST.object_id = SD.parent_object_id AND SC.column_id = SD.parent_column_id "
    "WHERE ST.name='T' and SCHEMA_NAME(ST.schema_id)='dbo'";

// Builds the expected query with the production function itself, so the script follows any
// rewording of it. Only the index name varies; schema and table are fixed to dbo and T.
std::string included(const char* index) {
  return tk_wstring_to_utf8(mss_included_columns_text(L"dbo", L"T", tk_utf8_to_wstring(index)));
}

// Swaps the first occurrence only. The marker must be present: find would otherwise give npos, and
// std::string::replace throws out_of_range for that position.
void replace(std::string& text, const std::string& what, const std::string& with) {
  text.replace(text.find(what), what.size(), with);
}

// The scenario: a table T with a two-column primary key, an index and a
// foreign key of table C that refers to it.
std::string scenario_text() {
  // In a raw literal the \r\n and \t stay as JSON escapes, and the JSON reader turns them into the
  // control characters that the sent statement holds. The key rows are listed out of order on
  // purpose, column b with ordinal 2 before column a with ordinal 1, so the tests can tell sorted
  // results from unsorted ones.
  std::string text = R"J({"logins": {"u": "p"}, "queries": [
 {"text": "CREATE TABLE [dbo].[T] (\r\n\t[r] FLOAT,\r\n\t[n] INT DEFAULT 5)", "results": []},
 {"text": "ALTER TABLE [dbo].[T] ALTER COLUMN [r] REAL", "results": []},
 {"text": "DROP TABLE [dbo].[X]",
  "error": {"number": 3701, "state": 1, "class": 16, "message": "Cannot drop the table 'dbo.X'."}},
 {"text": "SELECT * FROM [dbo].[Y]",
  "error": {"number": 208, "state": 1, "class": 16, "message": "Invalid object name 'dbo.Y'."}},
 {"text": "@DETAILS@", "results": [{"columns": [{"name": "name", "type": "nvarchar", "length": 128},
   {"name": "type_name", "type": "nvarchar", "length": 128},
   {"name": "definition", "type": "nvarchar", "length": "max"},
   {"name": "precision", "type": "tinyint"}, {"name": "scale", "type": "tinyint"}],
  "rows": [["a", "int identity", null, 10, 0], ["d", "decimal", "((1.5))", 12, 3]]}]},
 {"text": "@PK_T@", "results": [{"columns": [{"name": "name", "type": "nvarchar", "length": 128}], "rows": []}]},
 {"text": "@IX@", "results": [{"columns": [{"name": "name", "type": "nvarchar", "length": 128}], "rows": [["z"]]}]}],
 "rpcs": [
 {"name": "sp_pkeys", "rows": [["db", "dbo", "T", "b", 2, "pk_t"], ["db", "dbo", "T", "a", 1, "pk_t"]]},
 {"name": "sp_statistics", "rows": [
   ["db", "dbo", "T", null, null, null, 0, null, null, null, 10, 1, null],
   ["db", "dbo", "T", 0, "T", "pk_t", 3, 2, "b", "A", null, null, null],
   ["db", "dbo", "T", 0, "T", "pk_t", 3, 1, "a", "A", null, null, null],
   ["db", "dbo", "T", 1, "T", "ix", 3, 1, "c", "A", null, null, null]]},
 {"name": "sp_fkeys", "rows": [["db", "dbo", "T", "a", "db", "dbo", "C", "ta", 1, 0, 2, "fk_c", "pk_t", 7]]}]}
)J";
  // The texts are pasted in without JSON escaping, so a double quote or a backslash in one of them
  // would break the script.
  replace(text, "@DETAILS@", kDetails);
  replace(text, "@PK_T@", included("pk_t"));
  replace(text, "@IX@", included("ix"));
  return text;
}

// A schema that deletes its descriptors at the end of the test.
struct owning_schema {
  // Runs on an early return or an exception too. Push only descriptors made with new: the tests
  // that push the addresses of locals use a plain udb_schema instead.
  ~owning_schema() { schema.reset(); }
  udb_schema schema{1};
};

// Gives each test its own server process state, data source and connection, so the recorded
// batches and calls hold that test's traffic alone.
class WriterOverTds : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side from overwriting each other's
    // script.
    path_ = (std::filesystem::temp_directory_path() / ("writer_ddl_" + std::to_string(getpid()) + ".json")).string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the server is given its path.
    std::ofstream(path_) << scenario_text();
    server_ = std::make_unique<tds_server>(path_);
    // A fatal failure here skips the test body, but TearDown still runs; its resets do nothing on
    // empty pointers.
    ASSERT_TRUE(server_->running()) << server_->failure();
    odb_initializer init;
    // Fills ds_ through its first argument. The user and password must be the pair listed under
    // logins in the script.
    init.test_connection(ds_, tk_utf8_to_wstring(server_->host()), L"u", L"p", L"db");
    ASSERT_TRUE(ds_);
    conn_ = std::make_unique<odb_writer_conn>(ds_);
  }
  // Takes things down in the reverse order of SetUp: the connection goes before its data source,
  // both before the server they talk to, and the script file last.
  void TearDown() override {
    conn_.reset();
    ds_.reset();
    server_.reset();
    std::filesystem::remove(path_);
  }
  // Compares whole batches, so one differing blank counts as not received. The list is held in a
  // local so that both iterators belong to the same container.
  bool received(const std::string& text) const {
    const auto batches = server_->batches();
    return std::find(batches.begin(), batches.end(), text) != batches.end();
  }

  // Declared first, so the engine settings are in place before SetUp runs and outlive the
  // connection.
  engine_scope scope_{MSS_2019, true, false};
  std::string path_;
  std::unique_ptr<tds_server> server_;
  odb_data_source ds_;
  std::unique_ptr<odb_writer_conn> conn_;
};

TEST_F(WriterOverTds, CatalogueCalls) {
  // Primary key rows keep the order of the server's reply: b with ordinal 2 comes first, and
  // sorting is left to the caller.
  const auto pk = conn_->primary_keys(L"T", L"dbo");
  ASSERT_EQ(pk.size(), 2u);
  EXPECT_EQ(pk[0].pk_name, L"pk_t");
  EXPECT_EQ(pk[0].ordinal, 2);
  EXPECT_EQ(pk[0].column, L"b");
  const auto stats = conn_->statistics(L"T", L"dbo");
  ASSERT_EQ(stats.size(), 3u);  // the table's own statistics row is left out
  // Unlike the primary key rows, these come out by position within the index: a precedes b
  // although the script lists b first.
  EXPECT_EQ(stats[0].column, L"a");
  EXPECT_EQ(stats[1].column, L"b");
  EXPECT_FALSE(stats[0].non_unique);
  EXPECT_EQ(stats[2].index_name, L"ix");
  EXPECT_TRUE(stats[2].non_unique);
  const auto fks = conn_->foreign_keys(L"T", L"dbo");
  ASSERT_EQ(fks.size(), 1u);
  EXPECT_EQ(fks[0].fk_table, L"C");
  EXPECT_EQ(fks[0].fk_column, L"ta");
  EXPECT_EQ(fks[0].pk_column, L"a");
  // The scripted foreign key row carries update rule 0 and delete rule 2, which read as CASCADE
  // and SET NULL.
  EXPECT_EQ(writer_rule_text(fks[0].update_rule), L"CASCADE");
  EXPECT_EQ(writer_rule_text(fks[0].delete_rule), L"SET NULL");
  const auto rpcs = server_->rpcs();
  // One remote call for each catalogue method, in the order in which the test made them.
  ASSERT_EQ(rpcs.size(), 3u);
  EXPECT_EQ(rpcs[0].name, "sp_pkeys");
  EXPECT_EQ(rpcs[1].name, "sp_statistics");
  EXPECT_EQ(rpcs[2].name, "sp_fkeys");
}

TEST_F(WriterOverTds, KeysOfATable) {
  class table_rs : public udb_recordset {
   public:
    // Only the index list matters here, so records are dropped.
    table_rs() : udb_recordset(L"[dbo].[T]") {}
    void append_record(const udb_record&) override {}
  } table;
  udb_relationships relationships;
  // Joins the three catalogue calls with the included-columns queries. The primary key reply b, a
  // must end up as fields a, b by ordinal, and ix gets z from the query scripted for it.
  odb_table_init_indexes(*conn_, table, relationships, L"T", L"dbo");
  ASSERT_EQ(table.indexes.size(), 2u);
  EXPECT_EQ(table.indexes[0].fields, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_TRUE(table.indexes[0].primary);
  EXPECT_EQ(table.indexes[1].included_fields, (std::vector<std::wstring>{L"z"}));
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0].rules, L" ON UPDATE CASCADE ON DELETE SET NULL");
  EXPECT_TRUE(received(included("ix")));
}

TEST_F(WriterOverTds, CreateTableRoundTrip) {
  class db_t : public udb_database {
   public:
    db_t() : udb_database(L"db", 0, 0) {}
  } db;
  // The marker 1 on a VT_R8 column asks for single precision. CREATE TABLE writes FLOAT, and the
  // ALTER that follows narrows it to REAL. The descriptors are declared before the schema that
  // points to them, so they outlive it.
  t_ftd r(0, L"r", VT_R8, false, false, ole_variant(), 1, L"");
  t_ftd n(0, L"n", VT_I4, false, false, ole_variant(5), 0, L"");
  udb_schema schema(0);
  schema.push_back(&r);
  schema.push_back(&n);
  EXPECT_EQ(odb_create_table(*conn_, db, L"[dbo].[T]", schema, udb_indexes()), 0);
  EXPECT_TRUE(received("CREATE TABLE [dbo].[T] (\r\n\t[r] FLOAT,\r\n\t[n] INT DEFAULT 5)"));
  EXPECT_TRUE(received("ALTER TABLE [dbo].[T] ALTER COLUMN [r] REAL"));
}

TEST_F(WriterOverTds, ColumnDetailsFromTheServer) {
  owning_schema owned;
  udb_schema& schema = owned.schema;
  schema.push_back(new t_ftd(0, L"a", VT_I4, false, false, ole_variant(), 0, L""));
  schema.push_back(new t_ftd(0, L"d", VT_DECIMAL, false, false, ole_variant(), 0, L""));
  // Both descriptors start bare and are filled from the scripted rows: the type name "int
  // identity" sets the identity flag, and the default "((1.5))" loses its brackets to become 1.5.
  mss_table_init_schema(*conn_, L"[dbo].[T]", schema);
  EXPECT_TRUE(schema[0]->identity);
  EXPECT_EQ(schema[1]->precision, 12);
  EXPECT_EQ(schema[1]->scale, 3);
  EXPECT_EQ(schema[1]->default_value.to_wstring(), L"1.5");
}

TEST_F(WriterOverTds, RefusalsCarryTheirCodes) {
  try {
    conn_->execute(L"DROP TABLE [dbo].[X]");
    // ADD_FAILURE, unlike FAIL, does not leave the function, so the second refusal is still
    // checked.
    ADD_FAILURE() << "no exception";
  } catch (const odb_exception& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot drop the table"), std::string::npos) << e.what();
  }
  try {
    conn_->query(L"SELECT * FROM [dbo].[Y]");
    ADD_FAILURE() << "no exception";
  } catch (const odb_exception& e) {
    // Server error 208 has to arrive as the code for a missing table, since callers can branch on
    // the code but not on the message.
    EXPECT_EQ(e.code(), odb_code_of(ODB_E_NOTABLE));
  }
  // Without an opener a bulk sink is refused by an exception, not by a null pointer.
  odb_writer_conn no_bulk(ds_);
  udb_schema columns(0);
  EXPECT_THROW(no_bulk.open_bulk_sink(L"[dbo].[T]", columns), odb_exception);
}

TEST_F(WriterOverTds, BulkSinksComeFromTheOpener) {
  std::wstring asked;
  odb_writer_conn conn(ds_, [&](const std::wstring& table, const udb_schema&) {
    asked = table;
    return std::unique_ptr<bulk_sink>();
  });
  udb_schema columns(0);
  // A null sink from the opener is handed on as it is; the table name reaches the opener with its
  // brackets.
  EXPECT_EQ(conn.open_bulk_sink(L"[dbo].[T]", columns), nullptr);
  EXPECT_EQ(asked, L"[dbo].[T]");
}

}  // namespace
