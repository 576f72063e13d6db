/*
 * Pins what udb_database does by itself and what it hands to its virtual methods, then checks the
 * scripted database and the names map. recording_database overrides query and create_index to note
 * what reaches them, so a test can compare the calls, in order, with a list. bare_database
 * overrides nothing and shows which base operations assert and which quietly do nothing.
 */
#include "UDB/udb_db.h"

#include <gtest/gtest.h>

#include <vector>

#include "TK/tk_test_support.h"
#include "UDB/udb_fakes.h"
#include "UDB/udb_test_support.h"

namespace {

// Keeps no records; it exists so that recording_database::query has a valid object to return.
class empty_recordset : public udb_recordset {
 public:
  empty_recordset() : udb_recordset(L"") {}
  void append_record(const udb_record&) override {}
};

// Records the statements and index calls it is given.
class recording_database : public udb_database {
 public:
  explicit recording_database(int32_t case_sensitive = 0) : udb_database(L"db", UDB_OPEN_CONVERT, case_sensitive) {}
  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override {
    statements.push_back(sql);
    return std::make_unique<empty_recordset>();
  }
  void create_index(const std::wstring& table, const udb_schema&, const udb_index& index) override {
    // Thrown before the push_back, so a refused index leaves no entry in statements.
    if (index.name == L"bad") throw tk_exception(std::string("refused"), tk_level_continue);
    statements.push_back(table + L":" + index.name);
  }
  std::vector<std::wstring> statements;
};

// The base behaviour only.
class bare_database : public udb_database {
 public:
  bare_database() : udb_database(L"db", 0x08, 0) {}
};

}  // namespace

TEST(UdbDatabase, ConstructorKeepsNameFlagsAndCase) {
  log_capture log;
  recording_database db(1);
  EXPECT_EQ(db.name, L"db");
  EXPECT_EQ(db.flags, 0xA1);
  EXPECT_EQ(db.case_sensitive, 1);
  EXPECT_TRUE(db.tables.empty());
  EXPECT_TRUE(db.views.empty());
  EXPECT_TRUE(db.sequences.empty());
  EXPECT_TRUE(db.relationships.empty());
  // Comparing addresses proves that get_tables returns the member itself and not a copy, so
  // changes through it reach the database.
  EXPECT_EQ(&db.get_tables(), &db.tables);
  EXPECT_TRUE(log.has_line("udb_database::ctor(db,161)"));
}

// A derived class has to override these before it can use them, since the base versions raise
// tk_mail_assertion instead of returning an empty result.
TEST(UdbDatabase, BaseQueriesAndPartitionedTablesAreBrokenInvariants) {
  bare_database db;
  expect_assertion([&] { db.query(L"select 1"); }, "udb_db", 111);
  udb_schema columns(0);
  udb_indexes indexes;
  expect_assertion([&] { db.create_table(L"t", columns, indexes, L"p"); }, "udb_db", 50);
  EXPECT_THROW(db.create_table(L"t", columns, indexes), tk_mail_assertion);
  EXPECT_THROW(db.test_query(L"select 1"), tk_mail_assertion);
  EXPECT_THROW(db.get_query(L"q", L"select 1", 0), tk_mail_assertion);
  EXPECT_THROW(db.get_table1(L"t", 0), tk_mail_assertion);
}

TEST(UdbDatabase, BaseWriterOperationsDoNothing) {
  bare_database db;
  db.create_schema(L"s");
  db.create_sequences({udb_sequence(L"s", 1, 1, 1, 10, false)});
  db.create_views({{L"v", L"select 1"}});
  db.create_relationships(udb_relationships());
  // The old entry shows that the base call clears the list it is given instead of leaving it as it
  // was.
  std::vector<std::wstring> schemas{L"old"};
  db.get_schema_info(schemas);
  EXPECT_TRUE(schemas.empty());
}

TEST(UdbDatabase, EmptyTableSendsADeleteThroughQuery) {
  recording_database db;
  // empty_table has no path of its own to the database: it puts the name, as given, into a delete
  // statement and passes that to query.
  db.empty_table(L"dbo.t");
  EXPECT_EQ(db.statements, std::vector<std::wstring>{L"delete from dbo.t"});
}

TEST(UdbDatabase, CreateIndexesGoesInListOrderAndStopsAtAnError) {
  recording_database db;
  udb_schema columns(0);
  udb_indexes indexes;
  indexes.push_back(udb_index(L"a", false, false, {L"x"}));
  indexes.push_back(udb_index(L"b", false, false, {L"y"}));
  db.create_indexes(L"t", columns, indexes);
  EXPECT_EQ(db.statements, (std::vector<std::wstring>{L"t:a", L"t:b"}));

  db.statements.clear();
  // The list still holds a and b, so the second run records them again before bad throws. The
  // exception passes through create_indexes, c is not reached, and the work done for a and b
  // stands.
  indexes.push_back(udb_index(L"bad", false, false, {L"z"}));
  indexes.push_back(udb_index(L"c", false, false, {L"w"}));
  EXPECT_THROW(db.create_indexes(L"t", columns, indexes), tk_exception);
  EXPECT_EQ(db.statements, (std::vector<std::wstring>{L"t:a", L"t:b"}));
}

TEST(UdbDatabase, TableListFollowsTheCaseRule) {
  struct table_case {
    int32_t case_sensitive;
    const wchar_t* asked;
    bool found;
  };
  const table_case cases[] = {
      {0, L"dbo.Orders", true}, {0, L"DBO.ORDERS", true}, {0, L"dbo.Order", false},
      {1, L"dbo.Orders", true}, {1, L"dbo.orders", false}, {0, L"", false},
  };
  for (const table_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.case_sensitive << " " << testing::PrintToString(std::wstring(c.asked)));
    // delete_tab changes the list, so each row gets a fresh database, and is_table_exist is asked
    // before the deletion. A miss must leave the list untouched; dbo.Order misses because whole
    // names are compared.
    recording_database db(c.case_sensitive);
    db.tables = {L"dbo.a", L"dbo.Orders", L"dbo.z"};
    EXPECT_EQ(db.is_table_exist(c.asked), c.found);
    EXPECT_EQ(db.delete_tab(c.asked), c.found);
    std::vector<std::wstring> expected =
        c.found ? std::vector<std::wstring>{L"dbo.a", L"dbo.z"} : std::vector<std::wstring>{L"dbo.a", L"dbo.Orders", L"dbo.z"};
    EXPECT_EQ(db.tables, expected);
  }
}

TEST(UdbDatabase, EmptyTableListIsLogged) {
  log_capture log;
  recording_database db;
  EXPECT_FALSE(db.is_table_exist(L"t"));
  EXPECT_TRUE(log.has_line("Tables list is EMPTY!"));
  EXPECT_FALSE(db.delete_tab(L"t"));
  EXPECT_TRUE(log.has_line("Table not found!"));
}

TEST(UdbFakes, ScriptDatabaseAnswersByExactTextAndRecordsEachText) {
  udb_script_database db;
  db.answer(L"SELECT name FROM t", {{{L"name", ole_variant(std::wstring(L"a"))}},
                                    {{L"name", ole_variant(std::wstring(L"b"))}}});
  db.fail(L"SELECT bad", [] { throw tk_exception(std::string("bad"), tk_level_continue); });
  std::unique_ptr<udb_recordset> rs = db.query(L"SELECT name FROM t");
  std::wstring names;
  // reset comes first, then get_item and next until is_eof. Asking for NAME finds the column
  // stored as name, so field lookup ignores case.
  for (rs->reset(); !rs->is_eof(); rs->next()) names += rs->get_item()->get_field(L"NAME").to_wstring();
  EXPECT_EQ(names, L"ab");
  EXPECT_EQ(rs->sql, L"SELECT name FROM t");
  EXPECT_THROW(db.query(L"SELECT bad"), tk_exception);
  EXPECT_THROW(db.query(L"select name from t"), tk_exception);
  // empty_table goes through query, which throws for a text without an answer, so even a delete
  // needs one, here with no rows.
  db.answer(L"delete from t", {});
  db.empty_table(L"t");
  EXPECT_EQ(db.statements, (std::vector<std::wstring>{L"SELECT name FROM t", L"SELECT bad", L"select name from t",
                                                      L"delete from t"}));
}

TEST(UdbNamesMap, MapsTableNamesFirstEqualKeyWins) {
  udb_names_map map;
  EXPECT_EQ(map.get_tn_mapped_name(L"t", false), L"t");
  map.add_tn_mapping(L"View", L"View_1");
  map.add_tn_mapping(L"View", L"ignored");
  map.add_tn_mapping(L"view", L"view_2");
  struct map_case {
    const wchar_t* name;
    bool case_sensitive;
    const wchar_t* expected;
  };
  // With case respected, view finds its own entry. With case ignored it gives View_1, because the
  // earlier View entry also matches. A name without a mapping comes back unchanged.
  const map_case cases[] = {
      {L"View", true, L"View_1"}, {L"view", true, L"view_2"}, {L"VIEW", true, L"VIEW"},
      {L"VIEW", false, L"View_1"}, {L"view", false, L"View_1"}, {L"other", false, L"other"},
  };
  for (const map_case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.name)) << " " << c.case_sensitive);
    EXPECT_EQ(map.get_tn_mapped_name(c.name, c.case_sensitive), c.expected);
  }
  map.add_fn_map(L"t", {{L"a", L"b"}});
  // A second mapping for the same table and column does not overwrite the first, so b stays.
  map.add_fn_map(L"t", {{L"a", L"c"}});
  EXPECT_EQ(map.fn_map.at(L"t").at(L"a"), L"b");
}
