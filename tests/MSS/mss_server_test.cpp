// The engine over ODBC against the TDS test server.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MSS/mss_cata.h"
#include "MSS/mss_engine.h"
#include "MSS/odb_errs.h"
#include "MSS/tds_fixture.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

const char kVersionQuery[] = "SELECT @@VERSION";
const char kListQuery[] = "SELECT name from master.sys.databases ORDER BY name";
const char kOldListQuery[] = "SELECT name from master.sys.sysdatabases ORDER BY name";
const char kOldestListQuery[] = "SELECT name from master.dbo.sysdatabases ORDER BY name";

// The batches without the session settings a driver sends on its own.
std::vector<std::string> queries(const tds_test::tds_server& server) {
  // Only the exact prefixes "SET " and "set " are dropped, so the tests can compare the remaining
  // batches as a whole list. A batch shorter than four characters is kept.
  std::vector<std::string> result;
  for (const std::string& batch : server.batches())
    if (batch.compare(0, 4, "SET ") != 0 && batch.compare(0, 4, "set ") != 0) result.push_back(batch);
  return result;
}

std::wstring host_of(const tds_test::tds_server& server) { return tk_utf8_to_wstring(server.host()); }

}  // namespace

// The expected lists show the fallback: each older catalogue query is sent only after the newer
// one, and the two oldest scenarios do not start with kListQuery. The azure scenario sends no list
// query and leaves databases empty.
TEST(EngineServer, ConnectSendsTheVersionAndListQueriesInOrder) {
  struct {
    const char* scenario;
    mss_version version;
    std::vector<std::string> queries;
    size_t databases;
  } cases[] = {
      {"versions.json", 15, {kVersionQuery, kListQuery}, 6},
      {"sql2000.json", 3, {kVersionQuery, kOldListQuery, kOldestListQuery}, 6},
      {"sql7.json", 2, {kVersionQuery, kOldListQuery, kOldestListQuery}, 5},
      {"azure.json", 100, {kVersionQuery}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    // A fresh server for each scenario keeps the batches and logins of one case out of the next
    // one's counts.
    tds_test::tds_server server(c.scenario);
    ASSERT_TRUE(server.running()) << server.failure();
    mss_engine engine{0};
    engine.connect(host_of(server), L"u", L"p");
    EXPECT_EQ(queries(server), c.queries);
    EXPECT_EQ(engine.version, c.version);
    EXPECT_EQ(engine.databases.size(), c.databases);
    // One login in total means that the version and list queries share a connection, and its empty
    // database name shows that connect() asked for none.
    ASSERT_EQ(server.logins().size(), 1u);
    EXPECT_EQ(server.logins()[0].user, "u");
    EXPECT_EQ(server.logins()[0].password, "p");
    EXPECT_EQ(server.logins()[0].database, "");
  }
}

TEST(EngineServer, DatabaseListInTheServersOrder) {
  tds_test::tds_server server("versions.json");
  ASSERT_TRUE(server.running()) << server.failure();
  mss_engine engine{0};
  engine.connect(host_of(server), L"u", L"p");
  EXPECT_EQ(engine.databases, (std::vector<std::wstring>{L"db", L"master", L"model", L"msdb", L"sales", L"tempdb"}));
}

TEST(EngineServer, WrongPasswordIsAnAuthenticationError) {
  tds_test::tds_server server("versions.json");
  ASSERT_TRUE(server.running()) << server.failure();
  mss_engine engine{0};
  try {
    engine.connect(host_of(server), L"u", L"wrong");
    // FAIL() returns from the test, so the checks after the try block run only when connect()
    // threw.
    FAIL() << "no exception";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.code(), 0x80E4Du);
  }
  EXPECT_FALSE(engine.connected);
  // The refused login must end the attempt before any query is sent.
  EXPECT_TRUE(queries(server).empty());
}

TEST(EngineServer, DatabaseTestLogsInToTheDatabase) {
  tds_test::tds_server server("refused_db.json");
  ASSERT_TRUE(server.running()) << server.failure();
  mss_engine engine{0};
  engine.connect(host_of(server), L"u", L"p");
  // Answered without a login: the count of three below covers connect(), "MASTER" and "db" only.
  EXPECT_FALSE(engine.is_db_exist(L"nodb"));
  // The name matches whatever its letter case, and the login below carries the caller's spelling,
  // "MASTER".
  EXPECT_TRUE(engine.is_db_exist(L"MASTER"));
  // A database that is listed but refuses the login raises an exception instead of returning
  // false, which keeps "no permission" apart from "does not exist".
  try {
    engine.is_db_exist(L"db");
    FAIL() << "no exception";
  } catch (const mss_no_perm_exception& e) {
    EXPECT_EQ(e.message(), "User 'u' does not have permission to access database 'db'");
  }
  std::vector<tds_test::login_record> logins = server.logins();
  ASSERT_EQ(logins.size(), 3u);
  EXPECT_EQ(logins[1].database, "MASTER");
  EXPECT_EQ(logins[2].database, "db");
}

TEST(EngineServer, OpenedDatabaseReadsTheCatalogueAndAnswersQueries) {
  tds_test::tds_server server("direct_e2e.json");
  ASSERT_TRUE(server.running()) << server.failure();
  mss_engine engine{0};
  engine.connect(host_of(server), L"u", L"p");
  std::unique_ptr<udb_database> db = engine.open_db(L"db", 0xA1, L"");
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->tables, (std::vector<std::wstring>{L"dbo.x"}));
  // Brackets and letter case do not matter to the lookup, but the schema does: a bare "x" is not
  // found, nor is the same table name under another schema.
  for (const wchar_t* table : {L"[dbo].[x]", L"dbo.X"}) EXPECT_TRUE(db->is_table_exist(table)) << table;
  for (const wchar_t* table : {L"x", L"", L"[sales].[x]"}) EXPECT_FALSE(db->is_table_exist(table)) << table;
  // The last login names "db", so the opened database is reached by a login of its own.
  EXPECT_EQ(server.logins().back().database, "db");
  std::unique_ptr<udb_recordset> rows = db->query(L"SELECT @@VERSION");
  rows->reset();
  ASSERT_FALSE(rows->is_eof());
  // The first 25 characters end with the year, so the rest of the version text is free to differ.
  EXPECT_EQ(rows->get_item()->front()->to_wstring().substr(0, 25), L"Microsoft SQL Server 2019");
}

// In an ODBC connection string ";" ends a value and "}" closes a braced one, so these passwords
// reach the server whole only if they are quoted correctly.
TEST(EngineServer, PasswordsArriveIntactAndStayOutOfTheLog) {
  struct {
    const char* password;
    bool refused;  // FreeTDS cannot be sent "}" followed by ";"
  } cases[] = {{"p;w", false}, {"a}b", false}, {"x};y", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password);
    tds_test::tds_server server("versions.json", {{"u", c.password}});
    ASSERT_TRUE(server.running()) << server.failure();
    std::string path = testing::TempDir() + "mss_server_password.log";
    // Removes a log left by an earlier case or run, which would otherwise be searched too.
    std::remove(path.c_str());
    {
      // The inner block destroys the logger before the file is read back.
      tk_logger logger(path.c_str(), true, 1, false);
      mss_engine engine{0};
      try {
        engine.connect(host_of(server), L"u", tk_utf8_to_wstring(c.password), L"db", true);
        EXPECT_FALSE(c.refused);
        // Must precede is_db_exist() and open_db(), which may log in again and raise the count.
        ASSERT_EQ(server.logins().size(), 1u);
        EXPECT_EQ(server.logins()[0].password, c.password);
        EXPECT_TRUE(engine.is_db_exist(L"db"));
        engine.open_db(L"db", 0xA1, L"");
      } catch (const tk_exception& e) {
        EXPECT_TRUE(c.refused) << e.what();
        EXPECT_EQ(e.level(), 1);
        // The refusal has to come before the server sees any login.
        EXPECT_TRUE(server.logins().empty());
      }
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Without this check an empty or missing log would pass the password search below.
    EXPECT_FALSE(text.str().empty());
    EXPECT_EQ(text.str().find(c.password), std::string::npos) << text.str();
    std::remove(path.c_str());
  }
}
