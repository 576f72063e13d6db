/*
 * Tests how the engine connects, detects the server version, lists and opens databases, and quotes
 * names. The connection tests run on a fake server that answers exact query texts and records each
 * opening and query. connect() opens a connection, reads the version, and uses it to choose the
 * query for the database list; later calls rely on the login and list kept from there. The name
 * tests at the end need no server, but part of the name splitting needs a live engine, since the
 * engine is reached through a single global reference.
 */
#include "MSS/mss_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <functional>
#include <sstream>

#include "MSS/mss_fakes.h"
#include "MSS/mss_names.h"
#include "TK/tk_log.h"

using namespace mss_test;

namespace {

const wchar_t kVersion[] = L"SELECT @@VERSION";
// The list queries run from the newest catalogue view to the oldest; the version decides which is
// tried first.
const wchar_t kList[] = L"SELECT name from master.sys.databases ORDER BY name";
const wchar_t kOldList[] = L"SELECT name from master.sys.sysdatabases ORDER BY name";
const wchar_t kOldestList[] = L"SELECT name from master.dbo.sysdatabases ORDER BY name";
const wchar_t k2019[] = L"Microsoft SQL Server 2019 (RTM) - 15.0.2000.5";

// Builds an answer of one column with a row per text. A default answer{} stands for a query that
// succeeds without rows.
answer text_rows(std::initializer_list<const wchar_t*> texts) {
  answer a;
  for (const wchar_t* t : texts) a.rows.push_back({std::wstring(t)});
  return a;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.set_opener(std::make_unique<fake_opener>(server));
    server.script[kVersion] = text_rows({k2019});
    server.script[kList] = text_rows({L"db", L"master", L"Sales"});
  }

  // Declared before the engine and so destroyed after it, because the engine owns an opener that
  // works on this server.
  fake_server server;
  mss_engine engine{0};
};

}  // namespace

// A SQL Server text must be longer than 30 characters and an Azure text longer than 19 to be
// recognised; anything else gives 1, unknown. The year has to be exactly four digits, so 20250 and
// 2O25 with a letter O are unknown. Later years than 2022 share its code 18, but an unlisted
// earlier one such as 1999 gives 1.
TEST(EngineVersion, VersionTextGivesItsCode) {
  struct {
    const wchar_t* text;
    mss_version code;
  } cases[] = {
      {L"Microsoft SQL Server 2019", 1},  // 25 characters: not longer than 30
      {L"Microsoft SQL Server 2019 (RTM) - 15.0.2000.5", 15},
      {L"Microsoft SQL Server  2000 - 8.00.2039", 3},
      {L"Microsoft SQL Server  7.00 - 7.00.1063", 2},
      {L"Microsoft SQL Azure (RTM) - 12.0.2000.8", 100},
      {L"Microsoft SQL Server 2022 (RTM-CU12) - 16.0.4120.1", 18},
      {L"Microsoft SQL Server 2008 R2 (RTM) - 10.50.1600.1", 5},
      {L"Microsoft SQL Server 2005 - 9.00.5000.00", 4},
      {L"Microsoft SQL Server vNext (CTP) - 17.0", 1},
      // A year after the newest known reads as the newest known (2022).
      {L"Microsoft SQL Server 2025 (RTM) - 17.0.1000.7 (X64)", 18},
      {L"Microsoft SQL Server 2031 (CTP1.0) - 19.0.100.1", 18},
      {L"Microsoft SQL Server 2023", 1},  // too short, as 2019 above
      {L"Microsoft SQL Server 20250 (RTM) - 17.0", 1},
      {L"Microsoft SQL Server 2O25 (RTM) - 17.0", 1},
      {L"Microsoft SQL Server 1999 (RTM) - 7.0.1", 1},
      {L"Microsoft SQL Azure", 1},  // 19 characters: not longer than 19
      {L"PostgreSQL 16.1", 1},
      {L"", 1},
  };
  for (const auto& c : cases) {
    // The wide text is narrowed character by character, which works because the samples are plain
    // ASCII.
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
    EXPECT_EQ(mss_engine::parse_version(c.text), c.code);
  }
}

// The version has to come first because it picks the list query. Both run over the single
// connection opened without a database name, and fast load is requested unless the caller says
// otherwise.
TEST_F(EngineTest, ConnectReadsVersionThenDatabaseList) {
  engine.connect(L"127.0.0.1,1433", L"u", L"p");
  EXPECT_EQ(server.queries, (std::vector<std::wstring>{kVersion, kList}));
  EXPECT_TRUE(engine.connected);
  EXPECT_EQ(engine.version, 15);
  EXPECT_EQ(engine.databases, (std::vector<std::wstring>{L"db", L"master", L"Sales"}));
  EXPECT_EQ(engine.server, L"127.0.0.1,1433");
  EXPECT_EQ(engine.login, L"u");
  EXPECT_EQ(engine.password, L"p");
  ASSERT_EQ(server.opens.size(), 1u);
  EXPECT_EQ(server.opens[0].database, L"");
  EXPECT_TRUE(server.opens[0].fast_load);
  EXPECT_EQ(engine.get_contents(), engine.databases);
}

TEST_F(EngineTest, ConnectWithDatabaseOpensIt) {
  engine.connect(L"s", L"u", L"p", L"db", true);
  ASSERT_EQ(server.opens.size(), 1u);
  EXPECT_EQ(server.opens[0].database, L"db");
  EXPECT_TRUE(engine.connected);
}

// A version 2000 or 7.00 server starts with the sys.sysdatabases query. If that fails, the dbo
// form is tried and its two names are taken; if it succeeds, the dbo form is not sent.
TEST_F(EngineTest, OldServersTakeTheOlderListQueries) {
  struct {
    const wchar_t* version;
    bool first_fails;
    std::vector<std::wstring> queries;
  } cases[] = {
      {L"Microsoft SQL Server  2000 - 8.00.2039", true, {kVersion, kOldList, kOldestList}},
      {L"Microsoft SQL Server  2000 - 8.00.2039", false, {kVersion, kOldList}},
      {L"Microsoft SQL Server  7.00 - 7.00.1063", true, {kVersion, kOldList, kOldestList}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_fails);
    fake_server old;
    old.script[kVersion] = text_rows({c.version});
    old.script[kOldList] = c.first_fails ? failure() : text_rows({L"pubs"});
    old.script[kOldestList] = text_rows({L"northwind", L"pubs"});
    mss_engine other{0};
    other.set_opener(std::make_unique<fake_opener>(old));
    other.connect(L"s", L"u", L"p");
    EXPECT_EQ(old.queries, c.queries);
    EXPECT_EQ(other.databases.size(), c.first_fails ? 2u : 1u);
  }
}

// A server newer than the versions known lists its databases as the newest does.
TEST_F(EngineTest, ANewerServerTakesTheNewestListQuery) {
  server.script[kVersion] = text_rows({L"Microsoft SQL Server 2025 (RTM) - 17.0.1000.7 (X64)"});
  engine.connect(L"s", L"u", L"p");
  EXPECT_EQ(engine.version, MSS_2022);
  EXPECT_EQ(server.queries, (std::vector<std::wstring>{kVersion, kList}));
  EXPECT_EQ(engine.databases, (std::vector<std::wstring>{L"db", L"master", L"Sales"}));
}

// A 2019 server has no older query to fall back on, so the error reaches the caller. The
// connection, version and login are stored before the list is read and therefore survive, with an
// empty list. A caller that catches this error still has a usable engine.
TEST_F(EngineTest, ListFailureOfANewServerPassesWithSettingsStored) {
  server.script[kList] = failure("42000", 229);
  try {
    engine.connect(L"s", L"u", L"p");
    FAIL() << "no exception";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.code(), 0x80E09u);
  }
  EXPECT_EQ(server.queries, (std::vector<std::wstring>{kVersion, kList}));
  EXPECT_TRUE(engine.connected);
  EXPECT_EQ(engine.version, 15);
  EXPECT_TRUE(engine.databases.empty());
  EXPECT_EQ(engine.login, L"u");
}

// A refused login fails before anything is stored and before a query is sent. Version 0 means that
// no server has been asked yet, unlike 1, which means a server with an unknown version.
TEST_F(EngineTest, WrongPasswordLeavesTheEngineAsItWas) {
  try {
    engine.connect(L"s", L"u", L"wrong");
    FAIL() << "no exception";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.code(), 0x80E4Du);
    EXPECT_EQ(e.level(), 0);
  }
  EXPECT_FALSE(engine.connected);
  EXPECT_EQ(engine.version, 0);
  EXPECT_TRUE(engine.server.empty());
  EXPECT_TRUE(engine.password.empty());
  EXPECT_TRUE(server.queries.empty());
}

// For Azure connect() stops after the version query. Asking for the list then raises a level 1
// error with a hint for the user, and is_db_exist skips the lookup in the list, which would be
// empty.
TEST_F(EngineTest, AzureHasNoDatabaseList) {
  server.script[kVersion] = text_rows({L"Microsoft SQL Azure (RTM) - 12.0.2000.8"});
  engine.connect(L"s", L"u", L"p");
  EXPECT_EQ(server.queries, (std::vector<std::wstring>{kVersion}));
  EXPECT_EQ(engine.version, 100);
  try {
    engine.get_contents();
    FAIL() << "no exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), "Azure SQL does not allow to list databases.\r\nEnter database name directly.");
    EXPECT_EQ(e.level(), 1);
  }
  // The database test decides by the test connection alone.
  EXPECT_TRUE(engine.is_db_exist(L"anything"));
  EXPECT_EQ(server.opens.back().database, L"anything");
}

// Without a version the engine assumes an old server and starts with the older list query.
TEST_F(EngineTest, VersionWithoutARowIsUnknown) {
  server.script[kVersion] = answer{};
  server.script[kOldList] = text_rows({L"db"});
  engine.connect(L"s", L"u", L"p");
  EXPECT_EQ(engine.version, 1);
  EXPECT_EQ(server.queries, (std::vector<std::wstring>{kVersion, kOldList}));
}

// The stored flag is true only if fast load was both wanted and taken by the driver. The same
// engine connects again for each row, so the last row also shows that an earlier result does not
// stick.
TEST_F(EngineTest, FastLoadIsWhatTheDriverTook) {
  struct {
    bool wanted;
    bool taken;
    bool result;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted << c.taken);
    server.bulk_copy = c.taken;
    engine.connect(L"s", L"u", L"p", c.wanted);
    EXPECT_EQ(server.opens.back().fast_load, c.wanted);
    EXPECT_EQ(engine.fast_load, c.result);
  }
}

// The second connection must clear the stored login and password, because is_db_exist reuses them
// for its own test connection. With the login empty, unqualified tables belong to dbo.
TEST_F(EngineTest, WindowsAuthenticationForgetsAnEarlierLogin) {
  engine.connect(L"s", L"u", L"p");
  engine.connect(L"t", true);
  EXPECT_EQ(server.opens.back().login, L"");
  EXPECT_EQ(server.opens.back().password, L"");
  EXPECT_TRUE(engine.windows_auth);
  EXPECT_EQ(engine.server, L"t");
  EXPECT_TRUE(engine.login.empty());
  EXPECT_TRUE(engine.password.empty());
  EXPECT_TRUE(engine.is_db_exist(L"db"));
  EXPECT_EQ(server.opens.back().login, L"");
  EXPECT_EQ(engine.get_safe_tname(L"t1"), L"[dbo].[t1]");
}

// A name is first looked up in the stored list without regard to case, and only a hit opens a test
// connection, using the name as typed. So "DB" finds "db" and is tested, while "nodb" and an empty
// name are turned down without contacting the server. A listed database that refuses the
// connection raises a permission error naming the user and the database, instead of giving false.
TEST_F(EngineTest, DatabaseTest) {
  engine.connect(L"s", L"u", L"p");
  server.refused_databases = {L"sales"};
  struct {
    const wchar_t* name;
    bool exists;
    bool tested;  // a test connection was opened
  } cases[] = {{L"db", true, true}, {L"DB", true, true}, {L"nodb", false, false}, {L"", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.name).size() << c.exists);
    // Counted before the call, since earlier rows and connect() have already added openings.
    size_t opens = server.opens.size();
    EXPECT_EQ(engine.is_db_exist(c.name), c.exists);
    ASSERT_EQ(server.opens.size(), opens + (c.tested ? 1 : 0));
    if (c.tested) {
      EXPECT_EQ(server.opens.back().database, c.name);
      EXPECT_EQ(server.opens.back().login, L"u");
      EXPECT_EQ(server.opens.back().password, L"p");
    }
  }
  try {
    engine.is_db_exist(L"sales");
    FAIL() << "no exception";
  } catch (const mss_no_perm_exception& e) {
    EXPECT_EQ(e.message(), "User 'u' does not have permission to access database 'sales'");
    EXPECT_EQ(e.level(), 0);
  }
}

// Only a refusal by the server may be reported as a missing permission. The opener here raises a
// plain tk_exception, as when no driver is present, and it must arrive with its own message.
TEST_F(EngineTest, DriverFailureOfTheDatabaseTestPassesUnchanged) {
  engine.connect(L"s", L"u", L"p");
  class no_driver : public mss_source_opener {
   public:
    std::unique_ptr<mss_data_source> open(const std::wstring&, const std::wstring&, const std::wstring&,
                                          const std::wstring&, bool) override {
      throw tk_exception(std::string("no driver"), 1);
    }
    bool native_client() const override { return false; }
  };
  // Replaced after connect(), because the engine must be connected and know "db" before the test
  // connection is tried.
  engine.set_opener(std::make_unique<no_driver>());
  try {
    engine.is_db_exist(L"db");
    FAIL() << "no exception";
  } catch (const mss_no_perm_exception&) {
    FAIL() << "turned into a permission error";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), "no driver");
  }
}

// The numbers are part of the assertion text built by make_err_message, so they are fixed values
// that must match those in the engine. The last check shows that the assertion comes before any
// attempt to open a connection.
TEST_F(EngineTest, OperationsBeforeConnectAssert) {
  struct {
    const char* what;
    int line;
    std::function<void()> call;
  } cases[] = {
      {"get_contents", 287, [this] { engine.get_contents(); }},
      {"is_db_exist", 177, [this] { engine.is_db_exist(L"db"); }},
      {"open_db", 262, [this] { engine.open_db(L"db", 0xA1, L""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      FAIL() << "no exception";
    } catch (const tk_mail_assertion& e) {
      EXPECT_EQ(e.message(), make_err_message("mss_engi", c.line));
      EXPECT_EQ(e.level(), 2);
    }
  }
  EXPECT_TRUE(server.opens.empty());
}

TEST_F(EngineTest, OpenDbHandsTheConnectionToANewDatabase) {
  engine.connect(L"s", L"u", L"p");
  std::unique_ptr<udb_database> db = engine.open_db(L"db", 0xA1, L"sales");
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->name, L"db");
  EXPECT_EQ(db->flags, 0xA1);
  // The cast is valid because the fake opener's connections create fake_database objects.
  EXPECT_EQ(static_cast<fake_database&>(*db).schema(), L"sales");
  EXPECT_EQ(server.opens.back().database, L"db");
  EXPECT_EQ(server.opens.back().login, L"u");

  server.refused_databases = {L"locked"};
  // Unlike is_db_exist, open_db passes on the server's own error and does not turn it into a
  // permission error.
  EXPECT_THROW(engine.open_db(L"locked", 0xA1, L""), odb_exception);
}

// The password contains a semicolon, which separates the parts of a connection string. The search
// uses just the part before it, so a password logged in pieces is found as well.
TEST_F(EngineTest, NoLogLineHoldsThePassword) {
  std::string path = testing::TempDir() + "mss_engine_password.log";
  // A log left by an earlier run could satisfy or spoil the checks below.
  std::remove(path.c_str());
  {
    // The logger lives in an inner block, so the log is closed before it is read back.
    tk_logger logger(path.c_str(), true, 1, false);
    server.logins[L"u"] = L"s3cr3t;x";
    engine.connect(L"s", L"u", L"s3cr3t;x", L"db", true);
    engine.connect(L"s", L"u", L"s3cr3t;x");
    engine.is_db_exist(L"db");
    engine.open_db(L"db", 0xA1, L"");
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Proves that the call was logged at all; otherwise the missing password would say nothing.
  EXPECT_NE(text.str().find("mss_engine::connect( s, u, ***, db, 1 )"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("s3cr3t"), std::string::npos) << text.str();
  std::remove(path.c_str());
}

// A name without an owner gets the login, or dbo if the login is empty or sa in any case, or if
// as_dbo is set. An owner in the name wins over the login, but a dot inside brackets does not
// separate: [s.t] is one table name. Closing brackets are doubled in the owner as well, so the
// login b]b gives [b]]b].
TEST_F(EngineTest, SafeTableNames) {
  struct {
    const wchar_t* login;
    bool as_dbo;
    const wchar_t* name;
    const wchar_t* result;
  } cases[] = {
      {L"bob", false, L"t1", L"[bob].[t1]"},        {L"SA", false, L"t1", L"[dbo].[t1]"},
      {L"sa", false, L"t1", L"[dbo].[t1]"},         {L"", false, L"t1", L"[dbo].[t1]"},
      {L"bob", true, L"t1", L"[dbo].[t1]"},         {L"bob", false, L"s.t", L"[s].[t]"},
      {L"bob", false, L"[s].[t]", L"[s].[t]"},      {L"bob", false, L"[s.t]", L"[bob].[s.t]"},
      {L"SA", false, L"x]y", L"[dbo].[x]]y]"},      {L"SA", false, L"[x]]y]", L"[dbo].[x]]y]"},
      {L"SA", false, L"[x]y]", L"[dbo].[[x]]y]]]"}, {L"b]b", false, L"t", L"[b]]b].[t]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.login).size() << ' ' << std::wstring(c.name).size());
    engine.login = c.login;
    engine.as_dbo = c.as_dbo;
    EXPECT_EQ(engine.get_safe_tname(c.name), c.result);
  }
}

// A name counts as already quoted if it has outer brackets and the closing ones between them come
// in pairs, so [a]]b] stays as it is. [a]] does not qualify, because one closing bracket is left
// inside; it is quoted as a whole and its two closing brackets become four, plus the final one. An
// empty name gives [], which is itself left unchanged.
TEST(EngineNames, SafeNameBracketsAndDoublesEveryClosingBracket) {
  struct {
    const wchar_t* name;
    const wchar_t* result;
  } cases[] = {
      {L"t", L"[t]"},           {L"", L"[]"},           {L"[t]", L"[t]"}, {L"a]b", L"[a]]b]"}, {L"[a]]b]", L"[a]]b]"},
      {L"[a]b]", L"[[a]]b]]]"}, {L"[a]]", L"[[a]]]]]"}, {L"]", L"[]]]"},  {L"[t", L"[[t]"},    {L"t]", L"[t]]]"},
      {L"[]", L"[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.name).size());
    EXPECT_EQ(mss_engine::get_safe_name(c.name), c.result);
  }
}

// Fully bracketed names split at the first "].[" and lose the outer brackets, so [s].[t].[u] gives
// the table t].[u. Other names split at the first dot, which leaves the brackets on the owner of
// [s].t. A dot at the end does not split, so "a." is a table, while a leading dot gives an empty
// owner.
TEST(EngineNames, SplitTableName) {
  mss_engine engine{0};
  struct {
    const wchar_t* name;
    const wchar_t* table;
    const wchar_t* owner;
  } cases[] = {
      {L"ab", L"ab", L""},      {L"a.", L"a.", L""},    {L"s.t", L"t", L"s"},
      {L"[s].[t]", L"t", L"s"}, {L"[t]", L"t", L""},    {L"[s].[t].[u]", L"t].[u", L"s"},
      {L"[s].t", L"t", L"[s]"}, {L".tab", L"tab", L""}, {L"a.b.c", L"b.c", L"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.name).size());
    // Fresh strings for each row, so that an owner left unset cannot pass with the value of the
    // row before.
    std::wstring table, owner;
    EXPECT_TRUE(mss_split_tab_name(c.name, table, owner));
    EXPECT_EQ(table, c.table);
    EXPECT_EQ(owner, c.owner);
  }
  EXPECT_EQ(mss_simplify_tab_name(L"[s].[t]", L'.'), L"s.t");
  EXPECT_EQ(mss_simplify_tab_name(L"[t]", L'.'), L"t");
}

// No engine is alive here, so the split of an unbracketed name fails with the same assertion as
// mss_engine::ref() in the last test.
TEST(EngineNames, SplitNeedsTheEngineForUnbracketedNames) {
  std::wstring table, owner;
  try {
    mss_split_tab_name(L"s.t", table, owner);
    FAIL() << "no exception";
  } catch (const tk_mail_assertion& e) {
    EXPECT_EQ(e.message(), make_err_message("..\\TK/tk_singl", 71));
  }
}

// Both clauses are required, in either order and any case, with single spaces between them. The
// whole text must match, so a leading blank or a double space already makes it invalid.
TEST(EngineNames, ForeignKeyRules) {
  struct {
    const wchar_t* text;
    bool valid;
  } cases[] = {
      {L"ON DELETE CASCADE ON UPDATE NO ACTION", true},
      {L"ON UPDATE SET NULL ON DELETE SET DEFAULT", true},
      {L"on delete no action on update cascade", true},
      {L"ON DELETE CASCADE", false},
      {L"ON DELETE CASCADE  ON UPDATE CASCADE", false},
      {L" ON DELETE CASCADE ON UPDATE CASCADE", false},
      {L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.text).size());
    EXPECT_EQ(mss_engine::is_valid_fk_props(c.text), c.valid);
  }
}

// An empty prefix fits any text, even an empty one, and a text shorter than the prefix does not
// match.
TEST(EngineNames, StartsWith) {
  struct {
    const wchar_t* text;
    const wchar_t* prefix;
    bool case_sensitive;
    bool result;
  } cases[] = {
      {L"abc", L"", true, true},        {L"", L"", false, true},          {L"ab", L"abc", false, false},
      {L"ABCdef", L"abc", false, true}, {L"ABCdef", L"abc", true, false}, {L"abcdef", L"abc", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.text).size() << c.case_sensitive);
    EXPECT_EQ(udb_starts_with(c.text, c.prefix, c.case_sensitive), c.result);
  }
}

// The constructor registers the object, so ref() returns this very engine before any connection is
// made. The defaults matter to callers: tables are limited to the owner's view and fast load is
// wanted until a connection says otherwise.
TEST(EngineObject, FreshEngine) {
  mss_engine engine{0};
  EXPECT_TRUE(mss_engine::is_initialized());
  EXPECT_EQ(&mss_engine::ref(), &engine);
  EXPECT_EQ(engine.version, 0);
  EXPECT_TRUE(engine.databases.empty());
  EXPECT_TRUE(engine.view_owned);
  EXPECT_FALSE(engine.as_dbo);
  EXPECT_TRUE(engine.fast_load);
  EXPECT_FALSE(engine.connected);
}

// The inner block ends the engine, and its destructor withdraws the registration. After that ref()
// throws instead of returning a dangling reference, so callers that may run without an engine
// should ask is_initialized() first.
TEST(EngineObject, NoEngineAfterItsEnd) {
  { mss_engine engine{0}; }
  EXPECT_FALSE(mss_engine::is_initialized());
  try {
    mss_engine::ref();
    FAIL() << "no exception";
  } catch (const tk_mail_assertion& e) {
    EXPECT_EQ(e.message(), make_err_message("..\\TK/tk_singl", 71));
  }
}
