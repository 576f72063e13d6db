// The entry list of a database, read through a fake database that answers
// the catalogue queries by their exact text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "TK/tk_excep.h"
#include "TK/tk_regk.h"
#include "TK/tk_utils.h"
#include "MSS/mss_fakes.h"
#include "UDB/udb_db.h"
#include "app/run/err_hand.h"
#include "app/console/korvelt.h"
#include "app/run/vdk_conv.h"
#include "app/run/vdk_db_source.h"

namespace {

// A cell: text, or NULL.
using cell = std::optional<std::wstring>;
using row = std::vector<cell>;

// Rows given by the test, read as a query result.
class fake_recordset : public udb_recordset {
 public:
  // The base is given an empty query text, since the rows come from the test and no server is
  // asked. The rows are held by value, so the recordset does not depend on the database that made
  // it.
  explicit fake_recordset(std::vector<row> rows) : udb_recordset(L""), rows_(std::move(rows)) {}

  void append_record(const udb_record&) override { throw std::logic_error("read only"); }
  void reset() override {
    pos_ = 0;
    ++resets;
  }
  // With no rows this is true from the start (0 >= 0), so an empty result needs no case of its
  // own.
  bool is_eof() override { return pos_ >= rows_.size(); }
  // Builds the record for the current row without moving on; only next() advances. The pointer
  // returned is to the one member record, which the following call empties and fills again, so a
  // caller must take what it needs from a row before asking for another. Past the last row it
  // gives null.
  udb_record* get_item() override {
    if (is_eof()) return nullptr;
    current_.reset();
    for (const cell& c : rows_[pos_]) {
      // A missing cell becomes a default-made variant, which stands for NULL and stays distinct
      // from an empty string. Its field size is 0; for text the size counts wide characters, not
      // bytes.
      ole_variant value = c ? ole_variant(*c) : ole_variant();
      current_.push_back(new udb_field(L"", c ? static_cast<uint32_t>(c->size()) : 0, value));
    }
    return &current_;
  }
  void next() override { ++pos_; }

  int resets = 0;

 private:
  std::vector<row> rows_;
  size_t pos_ = 0;
  udb_record current_;
};

// Answers each query by its exact text; any other text fails as a server
// error does. Records the texts asked.
class fake_database : public udb_database {
 public:
  // The log of queries and the deletion flag are references to the test's own variables, because
  // the database is destroyed by the code under test and both are checked after that.
  fake_database(std::map<std::wstring, std::vector<row>> answers, std::vector<std::wstring>& asked, bool& deleted)
      : udb_database(L"db", UDB_OPEN_CONVERT, 0), answers_(std::move(answers)), asked_(asked), deleted_(deleted) {}
  ~fake_database() override { deleted_ = true; }

  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override {
    // Recorded before the lookup, so a query that fails is in the log too.
    asked_.push_back(sql);
    auto it = answers_.find(sql);
    if (it == answers_.end()) throw tk_exception("Invalid object name 'x'.", 0);
    // The recordset gets a copy of the rows, so asking the same text again starts from the first
    // row.
    return std::make_unique<fake_recordset>(it->second);
  }

 private:
  std::map<std::wstring, std::vector<row>> answers_;
  std::vector<std::wstring>& asked_;
  bool& deleted_;
};

// The two queries as the server is to receive them.
const std::wstring kRoutines =
    L"SELECT SPECIFIC_SCHEMA+'.'+ROUTINE_NAME, ROUTINE_TYPE, "
    L"CASE WHEN uses_quoted_identifier = 0 THEN N'SET QUOTED_IDENTIFIER OFF'+NCHAR(13)+NCHAR(10)+N'GO'+NCHAR(13)+NCHAR(10) "
    L"ELSE N'' END+definition FROM INFORMATION_SCHEMA.ROUTINES, "
    L"SYS.SQL_MODULES WHERE ROUTINE_TYPE IN ('FUNCTION','PROCEDURE') AND object_id = "
    L"OBJECT_ID(QUOTENAME(SPECIFIC_SCHEMA)+'.'+QUOTENAME(ROUTINE_NAME)) ORDER BY LEN(definition) ASC";
// The LEFT JOIN keeps a trigger that has no row in sys.sql_modules, and its definition then comes
// back as NULL. Text added to NULL stays NULL, so the QUOTED_IDENTIFIER prefix does not hide the
// missing definition.
const std::wstring kTriggers =
    L"SELECT SCHEMA_NAME(so.schema_id)+'.'+so.name, "
    L"CASE WHEN sm.uses_quoted_identifier = 0 THEN N'SET QUOTED_IDENTIFIER OFF'+NCHAR(13)+NCHAR(10)+N'GO'+NCHAR(13)+NCHAR(10) "
    L"ELSE N'' END+sm.definition from sys.objects so LEFT JOIN sys.sql_modules sm "
    L"ON so.object_id = sm.object_id WHERE so.type='TR'";

// Holds what must outlive the fake database: the map the source fills, the log of queries and the
// deletion flag. deleted_ is set by the fake's destructor and not cleared by it, so a test that
// reads twice has to set it back to false itself.
class DbSourceTest : public ::testing::Test {
 protected:
  // A source over a database that answers with these rows; a query without
  // rows given fails.
  db_entry_source source(std::map<std::wstring, std::vector<row>> answers) {
    // The opener captures the answers by value because it runs later, inside read(), when the
    // parameter of this method is gone. It can run more than once, each time making a new database
    // with its own copy.
    return db_entry_source(
        [this, answers] {
          return std::unique_ptr<udb_database>(std::make_unique<fake_database>(answers, asked_, deleted_));
        },
        entries_);
  }

  entry_map entries_;
  std::vector<std::wstring> asked_;
  bool deleted_ = false;
};

// 34 characters before the run of x, 100000 of them and the closing quote: 100035 in all. It is
// pure ASCII, so its length in UTF-8 bytes is the same and the sizes can be compared directly.
const std::wstring kLong = L"CREATE PROCEDURE dbo.a AS\nSELECT '" + std::wstring(100000, L'x') + L"'";

// The fake answers by exact text, so a changed query would show up in the other tests only as an
// invalid object name. Here the two texts are compared directly.
TEST(DbSourceQueries, AreSentAsTheCatalogueExpectsThem) {
  EXPECT_EQ(std::wstring(vdk_routines_query), kRoutines);
  EXPECT_EQ(std::wstring(vdk_triggers_query), kTriggers);
}

// The fake does not sort: the rows are given in the order the ORDER BY would yield, and the list
// has to keep it. names() differs in that it goes by name, which is why dbo.a is third in the list
// but first there.
TEST_F(DbSourceTest, RoutinesComeShortestFirstThenTriggers) {
  log_capture log(1);
  entry_list list = {{L"old", L"PROCEDURE"}};
  entries_ = {{"old", "text"}};
  db_entry_source s = source({{kRoutines,
                               {{L"dbo.b", L"PROCEDURE", L"CREATE PROCEDURE dbo.b AS SELECT 1"},
                                {L"sales.c", L"FUNCTION", L"CREATE FUNCTION sales.c() RETURNS INT AS BEGIN RETURN 3 END"},
                                {L"dbo.a", L"PROCEDURE", kLong}}},
                              {kTriggers, {{L"dbo.t", L"CREATE TRIGGER dbo.t ON t AFTER INSERT AS SELECT 1"}}}});
  s.read(list);

  EXPECT_EQ(asked_, (std::vector<std::wstring>{kRoutines, kTriggers}));
  EXPECT_EQ(list, (entry_list{{L"dbo.b", L"PROCEDURE"}, {L"sales.c", L"FUNCTION"}, {L"dbo.a", L"PROCEDURE"},
                              {L"dbo.t", L"TRIGGER"}}));
  EXPECT_EQ(s.names(), (std::vector<std::string>{"dbo.a", "dbo.b", "dbo.t", "sales.c"}));
  ASSERT_NE(s.text("dbo.a"), nullptr);
  EXPECT_EQ(s.text("dbo.a")->size(), kLong.size());  // whole
  EXPECT_EQ(*s.text("dbo.t"), "CREATE TRIGGER dbo.t ON t AFTER INSERT AS SELECT 1");
  // The entry present before the read is gone: read() replaces the contents of the list and the
  // map instead of adding to them.
  EXPECT_EQ(s.text("old"), nullptr);
  // The source s is still alive here, so the database was released by read() itself and not by the
  // destructor of the source.
  EXPECT_TRUE(deleted_);
  EXPECT_TRUE(log.has_line("vendrik_convertor::get_sps_from_db"));
  EXPECT_TRUE(log.has_line("Got SP or function: dbo.b (type=PROCEDURE)"));
  EXPECT_TRUE(log.has_line("Got trigger: dbo.t"));
}

// The list and the map differ on duplicates: the list gets a line for each row, while the map
// keeps one text per name, the first read. Routines are read before triggers, so for dbo.x the
// list has two lines and the map holds "-- routine".
TEST_F(DbSourceTest, NamesThatMeetKeepTheirFirstDefinition) {
  struct Case {
    const char* name;
    std::vector<row> routines;
    std::vector<row> triggers;
    entry_list list;
    entry_map entries;
  } cases[] = {
      {"one name in two schemas: one module each",
       {{L"dbo.p", L"PROCEDURE", L"-- dbo"}, {L"sales.p", L"PROCEDURE", L"-- sales"}},
       {},
       {{L"dbo.p", L"PROCEDURE"}, {L"sales.p", L"PROCEDURE"}},
       {{"dbo.p", "-- dbo"}, {"sales.p", "-- sales"}}},
      {"a routine and a trigger of one name",
       {{L"dbo.x", L"FUNCTION", L"-- routine"}},
       {{L"dbo.x", L"-- trigger"}},
       {{L"dbo.x", L"FUNCTION"}, {L"dbo.x", L"TRIGGER"}},
       {{"dbo.x", "-- routine"}}},
      {"no module (encrypted, or a trigger without one): listed, empty",
       {{L"dbo.e", L"PROCEDURE", std::nullopt}},
       {{L"dbo.t", std::nullopt}},
       {{L"dbo.e", L"PROCEDURE"}, {L"dbo.t", L"TRIGGER"}},
       {{"dbo.e", ""}, {"dbo.t", ""}}},
      {"names and texts beyond ASCII: UTF-8 in the map",
       {{L"dbo.caf\u00e9", L"PROCEDURE", L"-- \u20ac"}},
       {},
       {{L"dbo.caf\u00e9", L"PROCEDURE"}},
       {{"dbo.caf\xc3\xa9", "-- \xe2\x82\xac"}}},
      {"no routines and no triggers", {}, {}, {}, {}},
  };
  // entries_ is not cleared between cases, so each read must empty it. The last case shows this:
  // with no rows, the entry left by the case before it has to disappear.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entry_list list;
    db_entry_source s = source({{kRoutines, c.routines}, {kTriggers, c.triggers}});
    s.read(list);
    EXPECT_EQ(list, c.list);
    EXPECT_EQ(entries_, c.entries);
  }
}

// A NUL in a definition, of a routine or a trigger, reads as U+FFFD as in a
// script: the text after it stays, and the log names the entry.
TEST_F(DbSourceTest, ANulInADefinitionReadsAsAReplacementCharacter) {
  log_capture log;
  entry_list list;
  // The lengths are given because a wide string made from a bare literal would end at its first
  // NUL. They count the NULs written out: 12 for the routine, whose last character is one, and 5
  // for the trigger, which begins with one.
  db_entry_source s = source({{kRoutines, {{L"dbo.p", L"PROCEDURE", std::wstring(L"PRINT 'a\0b'\0", 12)}}},
                              {kTriggers, {{L"dbo.t", std::wstring(L"\0-- t", 5)}}}});
  s.read(list);
  // The literal is split before the b because b is a hex digit and would otherwise be taken into
  // the escape \xBD.
  EXPECT_EQ(entries_, (entry_map{{"dbo.p", "PRINT 'a\xEF\xBF\xBD"
                                           "b'\xEF\xBF\xBD"},
                                 {"dbo.t", "\xEF\xBF\xBD-- t"}}));
  EXPECT_TRUE(log.has_line("Entry 'dbo.p' of the database holds a NUL byte: read as U+FFFD")) << log.text();
  EXPECT_TRUE(log.has_line("Entry 'dbo.t' of the database holds a NUL byte: read as U+FFFD")) << log.text();
}

// Three failures at different depths: the open, the second query, and a row with too few columns.
// Each exception must reach the caller with its own type, and what is left in the list and the map
// depends on how far the read had come.
TEST_F(DbSourceTest, FailuresPassAndKeepWhatWasRead) {
  entry_list list = {{L"old", L"PROCEDURE"}};
  entries_ = {{"old", "text"}};
  db_entry_source unopened([]() -> std::unique_ptr<udb_database> { throw tk_exception("cannot open", 0); },
                           entries_);
  EXPECT_THROW(unopened.read(list), tk_exception);
  EXPECT_EQ(list.size(), 1u);  // emptied only after the open
  EXPECT_EQ(entries_.size(), 1u);

  // Only the routines query has an answer, so the triggers query throws after the routines are
  // stored.
  db_entry_source no_triggers = source({{kRoutines, {{L"dbo.b", L"PROCEDURE", L"-- b"}}}});
  try {
    no_triggers.read(list);
    ADD_FAILURE() << "the trigger query's failure must pass";
  } catch (const tk_exception& e) {
    EXPECT_STREQ(e.what(), "Invalid object name 'x'.");
  }
  // The old entry is gone and the routine read before the failure stays: a failed read is not
  // rolled back.
  EXPECT_EQ(list, (entry_list{{L"dbo.b", L"PROCEDURE"}}));
  EXPECT_EQ(entries_, (entry_map{{"dbo.b", "-- b"}}));
  EXPECT_TRUE(deleted_);  // deleted on the way out

  deleted_ = false;
  // The row has a name and a type but no third cell for the definition, so reading that column is
  // out of range.
  db_entry_source short_row = source({{kRoutines, {{L"dbo.b", L"PROCEDURE"}}}, {kTriggers, {}}});
  try {
    short_row.read(list);
    ADD_FAILURE() << "a row short of a column must fail";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector subscript");
  }
  EXPECT_TRUE(deleted_);
}

// The converter in direct mode: the source database opened through the
// engine, its entries read and converted by the run in name order.
class ConverterDirectTest : public ::testing::Test {
 protected:
  // The settings root is set before the converter is made, and TearDown destroys the converter
  // before clearing it, so the converter lives entirely under the temporary folder.
  void SetUp() override {
    tk_set_settings_root(settings_.path());
    conv_ = std::make_unique<vendrik_convertor>();
    conv_->set_front_end(&front_);
    // The opener works on server_ itself, so the script filled in further down is what its
    // connections answer with, and the tests read the opens and queries back from there.
    conv_->engine.set_opener(std::make_unique<mss_test::fake_opener>(server_));
    conv_->direct_mode = true;
    conv_->source = L"db";
    conv_->destination = tk_utf8_to_wstring(out_ / "out.sql");
    auto text = [](const wchar_t* t) { return mss_test::row{ole_variant(std::wstring(t))}; };
    // The routines come as b, c, a so that name order differs from the order read. The trigger's
    // second cell is a default-made variant, a NULL definition.
    server_.script = {
        {L"SELECT @@VERSION", {{text(L"Microsoft SQL Server 2019 (RTM) - 15.0.2000.5")}}},
        {L"SELECT name from master.sys.databases ORDER BY name", {{text(L"db")}}},
        {kRoutines,
         {{{ole_variant(std::wstring(L"dbo.b")), ole_variant(std::wstring(L"PROCEDURE")), ole_variant(std::wstring(L"-- b"))},
           {ole_variant(std::wstring(L"sales.c")), ole_variant(std::wstring(L"FUNCTION")), ole_variant(std::wstring(L"-- c"))},
           {ole_variant(std::wstring(L"dbo.a")), ole_variant(std::wstring(L"PROCEDURE")), ole_variant(std::wstring(L"-- a"))}}}},
        {kTriggers, {{{ole_variant(std::wstring(L"dbo.t")), ole_variant()}}}},
    };
  }
  void TearDown() override {
    conv_.reset();
    tk_set_settings_root("");
  }

  // Keeps the progress lines for the test to compare; error boxes and the timer are ignored.
  class lines_front_end : public vdk_front_end {
   public:
    void progress_line(const std::wstring& line) override { lines.push_back(line); }
    void error_box(const std::string&) override {}
    void error_box_unknown() override {}
    void start_progress_timer(unsigned) override {}
    std::vector<std::wstring> lines;
  };

  temp_folder settings_, out_;
  korvelt_error_handler handler_{k_error_table_size, k_error_table};
  lines_front_end front_;
  mss_test::fake_server server_;
  // Declared last, so it would be destroyed before the front end and the server it works with;
  // TearDown resets it earlier still.
  std::unique_ptr<vendrik_convertor> conv_;
};

TEST_F(ConverterDirectTest, ReadsTheSourceDatabaseAndConvertsItsEntriesInNameOrder) {
  conv_->engine.connect(L"srv", L"u", L"p", true);
  entry_list list;
  conv_->get_sps(list);
  EXPECT_EQ(list, (entry_list{{L"dbo.b", L"PROCEDURE"}, {L"sales.c", L"FUNCTION"}, {L"dbo.a", L"PROCEDURE"},
                              {L"dbo.t", L"TRIGGER"}}));
  EXPECT_EQ(conv_->entries, (entry_map{{"dbo.a", "-- a"}, {"dbo.b", "-- b"}, {"dbo.t", ""}, {"sales.c", "-- c"}}));
  ASSERT_FALSE(server_.opens.empty());
  EXPECT_EQ(server_.opens.back().database, L"db");
  ASSERT_GE(server_.queries.size(), 2u);
  // Connecting may send queries of its own first, so only the last two are compared.
  EXPECT_EQ(std::vector<std::wstring>(server_.queries.end() - 2, server_.queries.end()),
            (std::vector<std::wstring>{kRoutines, kTriggers}));

  const size_t queries = server_.queries.size();
  (*conv_)();
  EXPECT_EQ(server_.queries.size(), queries);  // the run reads the entries as they were read
  // Goes between entries, not after the last: four entries give three separators. The empty dbo.t
  // therefore shows as two separators in a row, between "-- b" and "-- c".
  const std::string sep = "\r\n--\r\n--\r\n--\r\n\r\n";
  // dbo.t has no text: its separator only.
  EXPECT_EQ(read_file(out_ / "out.sql"), "SET client_encoding = 'UTF8';\r\n-- a" + sep + "-- b" + sep + sep + "-- c");
  ASSERT_FALSE(front_.lines.empty());
  // The count takes in triggers as well: three routines and one trigger make 4.
  EXPECT_EQ(front_.lines[0], L"Processing database 'db': 4 stored procedures/functions found\r\n");
}

// The connection is checked before anything is emptied, so the old list and entries survive the
// exception and no query is sent.
TEST_F(ConverterDirectTest, WithoutAConnectionNothingIsRead) {
  entry_list list = {{L"old", L"PROCEDURE"}};
  conv_->entries = {{"old", "text"}};
  EXPECT_THROW(conv_->get_sps(list), tk_mail_assertion);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(conv_->entries.size(), 1u);
  EXPECT_TRUE(server_.queries.empty());
}

}  // namespace
