// The TDS test server against the real FreeTDS ODBC driver (raw ODBC calls)
// and against tsql.
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MSS/odb_text.h"
#include "MSS/tds_fixture.h"
#include "TK/tk_utils.h"

namespace {

using tds_test::tds_server;

// Widens byte by byte, which is right for ASCII only; UTF-8 sequences would not be decoded.
std::u16string u16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string utf8(const std::u16string& s) { return tk_wstring_to_utf8(odb_from_utf16(s.data(), s.size())); }

// The ODBC calls take a non-const pointer, so the argument must be a named string that outlives
// the call. Its terminating zero is what SQL_NTS relies on.
SQLWCHAR* w(std::u16string& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }

// The fields stay empty and native stays 0 when the handle has no diagnostic.
struct diagnostic {
  std::string state;
  SQLINTEGER native = 0;
  std::string message;
};

// Reads record 1 alone, the first one of the last call on the handle, so it must be called before
// the handle is used again.
diagnostic first_diagnostic(SQLSMALLINT type, SQLHANDLE handle) {
  diagnostic d;
  SQLWCHAR state[6] = {};
  SQLWCHAR text[1024] = {};
  SQLSMALLINT length = 0;
  if (SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, 1, state, &d.native, text, 1024, &length))) {
    // An SQLSTATE has five characters; the sixth place of the buffer is for the terminator.
    d.state = utf8(std::u16string(reinterpret_cast<char16_t*>(state), 5));
    d.message = utf8(std::u16string(reinterpret_cast<char16_t*>(text), length));
  }
  return d;
}

// One ODBC connection through FreeTDS with a statement handle.
class odbc_session {
 public:
  // The order is fixed by ODBC: the version must be set before a connection handle can be
  // allocated, and the login timeout before connecting.
  odbc_session() {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
    SQLSetConnectAttrW(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
  }
  // Handles go in reverse order of creation, and the connection must be closed before its handle
  // is freed. A session that never connected has no statement and skips the first two steps.
  ~odbc_session() {
    if (stmt_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
    if (connected_) SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
  }

  bool connect(const std::string& connection_string) {
    std::u16string text = u16(connection_string);
    SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, w(text), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    connected_ = SQL_SUCCEEDED(rc);
    // A statement handle can only be allocated on an open connection, so stmt() is null until
    // connect succeeds.
    if (connected_) SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_);
    return connected_;
  }
  diagnostic connect_error() { return first_diagnostic(SQL_HANDLE_DBC, dbc_); }

  SQLRETURN exec(const std::string& sql) {
    // Closes the result of the previous statement; with a cursor still open the next execution
    // would fail. It does nothing when none is open.
    SQLFreeStmt(stmt_, SQL_CLOSE);
    std::u16string text = u16(sql);
    return SQLExecDirectW(stmt_, w(text), SQL_NTS);
  }
  diagnostic error() { return first_diagnostic(SQL_HANDLE_STMT, stmt_); }
  SQLHSTMT stmt() { return stmt_; }

  // Reads a text column in chunks of `chunk` characters; false for NULL.
  bool text(SQLUSMALLINT column, std::u16string& out, size_t chunk = 1000) {
    out.clear();
    // One place more than the chunk, because the driver ends each piece with a zero.
    std::vector<SQLWCHAR> buffer(chunk + 1);
    for (;;) {
      SQLLEN indicator = 0;
      SQLRETURN rc = SQLGetData(stmt_, column, SQL_C_WCHAR, buffer.data(),
                                static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR)), &indicator);
      // The previous call delivered the last piece, so what has been gathered is complete.
      if (rc == SQL_NO_DATA) return true;
      if (!SQL_SUCCEEDED(rc)) {
        ADD_FAILURE() << "SQLGetData: " << error().message;
        return false;
      }
      if (indicator == SQL_NULL_DATA) return false;
      // The indicator tells the bytes that were left before this call, or that the total is
      // unknown, so a cut piece counts as a full chunk. With 2,500 characters and chunks of 1,000
      // it reads 5,000, 3,000 and 1,000, which gives 1,000, 1,000 and 500 characters.
      size_t got = (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > chunk * sizeof(SQLWCHAR))
                       ? chunk
                       : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
      out.append(reinterpret_cast<char16_t*>(buffer.data()), got);
      // A cut piece returns SQL_SUCCESS_WITH_INFO and goes round again; plain success marks the
      // last one.
      if (rc == SQL_SUCCESS) return true;
    }
  }

  std::string text8(SQLUSMALLINT column) {
    std::u16string value;
    // The marker keeps NULL apart from an empty text in the comparisons.
    return text(column, value) ? utf8(value) : "<NULL>";
  }

  std::string bytes(SQLUSMALLINT column) {
    // A single call without a loop, so it serves values of at most 256 bytes.
    char buffer[256];
    SQLLEN indicator = 0;
    if (!SQL_SUCCEEDED(SQLGetData(stmt_, column, SQL_C_BINARY, buffer, sizeof buffer, &indicator))) return "<ERROR>";
    return indicator == SQL_NULL_DATA ? "<NULL>" : std::string(buffer, static_cast<size_t>(indicator));
  }

  SQLULEN column_size(SQLUSMALLINT column) {
    SQLWCHAR name[128];
    SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLDescribeColW(stmt_, column, name, 128, &name_length, &type, &size, &digits, &nullable);
    return size;
  }

  SQLSMALLINT column_type(SQLUSMALLINT column) {
    // Asks for the concise type, which names the exact SQL type and can be read before any row is
    // fetched.
    SQLLEN type = 0;
    SQLColAttributeW(stmt_, column, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &type);
    return static_cast<SQLSMALLINT>(type);
  }

 private:
  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  SQLHSTMT stmt_ = SQL_NULL_HSTMT;
  bool connected_ = false;
};

// Each test gets a server of its own, started when the fixture is constructed, so the records hold
// nothing from other tests.
class TdsServerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp skips the test body, which therefore can rely on a running server.
  void SetUp() override { ASSERT_TRUE(server_.running()) << server_.failure(); }
  tds_server server_{"basics.json"};
};

TEST_F(TdsServerTest, LoginIsRecordedAndTheVersionQueryAnswered) {
  odbc_session session;
  ASSERT_TRUE(session.connect(server_.freetds_connection_string("u", "p"))) << session.connect_error().message;
  ASSERT_TRUE(SQL_SUCCEEDED(session.exec("SELECT @@VERSION"))) << session.error().message;
  ASSERT_EQ(SQLFetch(session.stmt()), SQL_SUCCESS);
  EXPECT_EQ(session.text8(1), "Microsoft SQL Server 2019 (RTM) - 15.0.2000.5");
  // The second fetch proves that the result has exactly one row.
  EXPECT_EQ(SQLFetch(session.stmt()), SQL_NO_DATA);

  auto logins = server_.logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].user, "u");
  EXPECT_EQ(logins[0].password, "p");
  EXPECT_TRUE(logins[0].accepted);
  EXPECT_EQ(server_.batches(), std::vector<std::string>{"SELECT @@VERSION"});
}

TEST_F(TdsServerTest, WrongPasswordGetsLoginFailed) {
  odbc_session session;
  EXPECT_FALSE(session.connect(server_.freetds_connection_string("u", "wrong")));
  diagnostic d = session.connect_error();
  // 18456 is SQL Server's number for a failed login.
  EXPECT_EQ(d.native, 18456);
  EXPECT_NE(d.message.find("Login failed for user 'u'."), std::string::npos) << d.message;
  auto logins = server_.logins();
  // A refused login is recorded too, with the password as it arrived.
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].password, "wrong");
  EXPECT_FALSE(logins[0].accepted);
}

TEST_F(TdsServerTest, DatabaseOfTheLoginIsRecordedAndCanBeRefused) {
  {
    // The block ends this session before the second one connects, so the two logins are recorded
    // one after the other.
    odbc_session session;
    EXPECT_TRUE(session.connect(server_.freetds_connection_string("u", "p", "db")))
        << session.connect_error().message;
  }
  odbc_session refused;
  EXPECT_FALSE(refused.connect(server_.freetds_connection_string("u", "p", "locked")));
  // 4060 is SQL Server's number for a database that cannot be opened. The name and password are
  // right here, yet the login counts as not accepted.
  EXPECT_EQ(refused.connect_error().native, 4060);
  auto logins = server_.logins();
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[0].database, "db");
  EXPECT_EQ(logins[1].database, "locked");
  EXPECT_FALSE(logins[1].accepted);
}

TEST_F(TdsServerTest, ValuesOfEveryKindArriveWhole) {
  odbc_session session;
  ASSERT_TRUE(session.connect(server_.freetds_connection_string("u", "p"))) << session.connect_error().message;
  ASSERT_TRUE(SQL_SUCCEEDED(session.exec("SELECT kinds"))) << session.error().message;

  // The columns are described before the first fetch, while the statement is already executed.
  EXPECT_EQ(session.column_type(1), SQL_WVARCHAR);
  EXPECT_EQ(session.column_size(1), 0);  // (max)
  EXPECT_EQ(session.column_type(2), SQL_INTEGER);
  EXPECT_EQ(session.column_type(3), SQL_BIGINT);
  EXPECT_EQ(session.column_type(4), SQL_BIT);
  EXPECT_EQ(session.column_type(5), SQL_VARBINARY);
  EXPECT_EQ(session.column_type(6), SQL_WVARCHAR);

  std::string long_text = "<";
  // 10,000 rounds of ten digits between the two brackets give 100,002 characters, so text() needs
  // 101 calls.
  for (int i = 0; i < 10000; ++i) long_text += "0123456789";
  long_text += ">";
  ASSERT_EQ(SQLFetch(session.stmt()), SQL_SUCCESS);
  EXPECT_EQ(session.text8(1), long_text);  // 100 KB, read in chunks of 1000
  EXPECT_EQ(session.text8(2), "-7");
  EXPECT_EQ(session.text8(3), "9000000000");
  EXPECT_EQ(session.text8(4), "1");
  // The explicit length is needed because the value begins with a zero byte.
  EXPECT_EQ(session.bytes(5), std::string("\x00\xff\x10", 3));
  // The expected text is UTF-8, the form text8 returns, while the driver hands over UTF-16.
  EXPECT_EQ(session.text8(6), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");

  ASSERT_EQ(SQLFetch(session.stmt()), SQL_SUCCESS);
  for (SQLUSMALLINT c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(session.text8(c), "<NULL>");
  }
  ASSERT_EQ(SQLFetch(session.stmt()), SQL_SUCCESS);
  // The third row holds empty and zero values, which must not read as NULL. The binary column is
  // read as text here and gives an empty one.
  const std::vector<std::string> empty_row = {"", "0", "0", "0", "", ""};
  for (SQLUSMALLINT c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(session.text8(c), empty_row[c - 1]);
  }
  EXPECT_EQ(SQLFetch(session.stmt()), SQL_NO_DATA);
}

TEST_F(TdsServerTest, SeveralResultSetsOfOneBatch) {
  odbc_session session;
  ASSERT_TRUE(session.connect(server_.freetds_connection_string("u", "p"))) << session.connect_error().message;
  ASSERT_TRUE(SQL_SUCCEEDED(session.exec("SELECT two")));
  ASSERT_EQ(SQLFetch(session.stmt()), SQL_SUCCESS);
  EXPECT_EQ(session.text8(1), "1");
  EXPECT_EQ(SQLFetch(session.stmt()), SQL_NO_DATA);
  // Moves the same handle on to the second result after the first is used up.
  ASSERT_EQ(SQLMoreResults(session.stmt()), SQL_SUCCESS);
  std::vector<std::string> rows;
  while (SQLFetch(session.stmt()) == SQL_SUCCESS) rows.push_back(session.text8(1));
  EXPECT_EQ(rows, (std::vector<std::string>{"x", "y"}));
}

TEST_F(TdsServerTest, ErrorsCarryTheirNumberAndState) {
  struct error_case {
    std::string sql;
    std::string state;
    SQLINTEGER native;
    std::string message;
  };
  // The numbers are the server's own: 208 for an unknown object and 229 for a denied permission.
  // 50000 comes with the answer to a batch the scenario does not know.
  const std::vector<error_case> cases = {
      {"SELECT * FROM missing", "42S02", 208, "Invalid object name 'missing'."},
      {"SELECT name FROM secret", "42000", 229, "The SELECT permission was denied"},
      {"SELECT nothing known", "42000", 50000, "No answer for this batch in the scenario."},
  };
  // One session runs all the cases, which also shows that a failed statement leaves the connection
  // usable.
  odbc_session session;
  ASSERT_TRUE(session.connect(server_.freetds_connection_string("u", "p"))) << session.connect_error().message;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(session.exec(c.sql), SQL_ERROR);
    diagnostic d = session.error();
    EXPECT_EQ(d.native, c.native);
    EXPECT_NE(d.message.find(c.message), std::string::npos) << d.message;
    // The state is compared only for the first two cases; for 50000 the number and the message are
    // enough.
    if (c.native != 50000) {
      EXPECT_EQ(d.state, c.state);
    }
  }
  // Failed batches are recorded like any others.
  EXPECT_EQ(server_.batches().size(), cases.size());
}

TEST_F(TdsServerTest, SetBatchesAreAcceptedWithoutResult) {
  odbc_session session;
  ASSERT_TRUE(session.connect(server_.freetds_connection_string("u", "p"))) << session.connect_error().message;
  SQLRETURN rc = session.exec("set nocount on");
  // A driver may report a statement without a result either way.
  EXPECT_TRUE(rc == SQL_SUCCESS || rc == SQL_NO_DATA) << rc;
  EXPECT_EQ(server_.batches().back(), "set nocount on");
}

TEST_F(TdsServerTest, CatalogueFunctionsAreAnsweredByTheirProcedures) {
  odbc_session session;
  ASSERT_TRUE(session.connect(server_.freetds_connection_string("u", "p"))) << session.connect_error().message;
  std::u16string type = u16("TABLE");
  ASSERT_TRUE(SQL_SUCCEEDED(SQLTablesW(session.stmt(), nullptr, 0, nullptr, 0, nullptr, 0, w(type), SQL_NTS)))
      << session.error().message;
  std::vector<std::string> names;
  while (SQLFetch(session.stmt()) == SQL_SUCCESS) names.push_back(session.text8(2) + "." + session.text8(3));
  EXPECT_EQ(names, (std::vector<std::string>{"dbo.t1", "sales.orders"}));

  // The table list must be closed before the handle can run the next catalogue function; the same
  // holds between the calls below.
  SQLFreeStmt(session.stmt(), SQL_CLOSE);
  std::u16string table = u16("t1");
  EXPECT_TRUE(SQL_SUCCEEDED(SQLPrimaryKeysW(session.stmt(), nullptr, 0, nullptr, 0, w(table), SQL_NTS)));
  // The call succeeds with no rows: this scenario has no keys or indexes for t1, and that is not
  // an error.
  EXPECT_EQ(SQLFetch(session.stmt()), SQL_NO_DATA);
  SQLFreeStmt(session.stmt(), SQL_CLOSE);
  EXPECT_TRUE(SQL_SUCCEEDED(SQLStatisticsW(session.stmt(), nullptr, 0, nullptr, 0, w(table), SQL_NTS,
                                           SQL_INDEX_ALL, SQL_QUICK)));
  EXPECT_EQ(SQLFetch(session.stmt()), SQL_NO_DATA);
  SQLFreeStmt(session.stmt(), SQL_CLOSE);
  EXPECT_TRUE(SQL_SUCCEEDED(SQLForeignKeysW(session.stmt(), nullptr, 0, nullptr, 0, w(table), SQL_NTS, nullptr, 0,
                                            nullptr, 0, nullptr, 0)));
  EXPECT_EQ(SQLFetch(session.stmt()), SQL_NO_DATA);

  // FreeTDS sends the catalogue functions as RPCs.
  std::vector<std::string> procedures;
  for (const auto& r : server_.rpcs()) procedures.push_back(r.name + " " + r.params);
  // The order is that of the calls above. The driver puts the table type in quotes of its own, and
  // quoting it again as a parameter doubles them, hence N'''TABLE'''.
  EXPECT_EQ(procedures, (std::vector<std::string>{"sp_tables @table_type=N'''TABLE'''", "sp_pkeys @table_name=N't1'",
                                                  "sp_statistics @table_name=N't1', @is_unique=N'N', @accuracy=N'Q'",
                                                  "sp_fkeys @pktable_name=N't1'"}));
  // No catalogue function may have been sent as SQL text.
  EXPECT_TRUE(server_.batches().empty());
}

// FreeTDS sends a prepared statement as sp_prepexec, and runs it again by its
// handle with sp_execute.
TEST_F(TdsServerTest, PreparedStatementsRunAgainByTheirHandle) {
  odbc_session session;
  ASSERT_TRUE(session.connect(server_.freetds_connection_string("u", "p"))) << session.connect_error().message;
  std::u16string sql = u16("SELECT two");
  // Preparing comes once, outside the loop, so the second round can reuse the handle of the first.
  ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepareW(session.stmt(), w(sql), SQL_NTS)));
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(session.stmt()))) << session.error().message;
    ASSERT_EQ(SQLFetch(session.stmt()), SQL_SUCCESS);
    EXPECT_EQ(session.text8(1), "1");
    // The open cursor must be closed before the statement can be executed again.
    SQLCloseCursor(session.stmt());
  }
  // The server records the statement text for both runs, although each of them arrived as an RPC,
  // as the procedure names below show.
  EXPECT_EQ(server_.batches(), (std::vector<std::string>{"SELECT two", "SELECT two"}));
  std::vector<std::string> procedures;
  for (const auto& r : server_.rpcs()) procedures.push_back(r.name);
  EXPECT_EQ(procedures, (std::vector<std::string>{"sp_prepexec", "sp_execute"}));
}

TEST_F(TdsServerTest, PasswordsWithSeparatorsArriveIntact) {
  // This server replaces the scenario's logins with its own two; the fixture's server_ takes no
  // part.
  tds_server server("basics.json", {{"u", "p;w"}, {"v", "a}b"}});
  ASSERT_TRUE(server.running()) << server.failure();
  // A vector keeps the order of the connections, which the checks of logins[0] and logins[1]
  // depend on.
  for (const auto& [user, password] : std::vector<std::pair<std::string, std::string>>{{"u", "p;w"}, {"v", "a}b"}}) {
    SCOPED_TRACE(password);
    odbc_session session;
    // The password goes into the connection string in braces, and a '}' inside it is not doubled.
    EXPECT_TRUE(session.connect(server.freetds_connection_string(user, password))) << session.connect_error().message;
  }
  auto logins = server.logins();
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[0].password, "p;w");
  EXPECT_EQ(logins[1].password, "a}b");
}

TEST_F(TdsServerTest, TsqlGetsTheVersion) {
  // The doubled backslashes reach printf as \n. timeout ends a tsql that hangs after 20 seconds,
  // and error output is merged so that a failure can show it.
  std::string command = "printf 'SELECT @@VERSION\\ngo\\nexit\\n' | timeout 20 tsql -H 127.0.0.1 -p " +
                        std::to_string(server_.port()) + " -U u -P p 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  // pclose returns a wait status, so the exit code has to be unpacked. In a shell pipeline it is
  // that of the last command, here tsql run by timeout.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("Microsoft SQL Server 2019 (RTM) - 15.0.2000.5"), std::string::npos) << output;
  // tsql sends everything before the "go" line, the line break included.
  EXPECT_EQ(server_.batches(), std::vector<std::string>{"SELECT @@VERSION\n"});
  ASSERT_EQ(server_.logins().size(), 1u);
  EXPECT_EQ(server_.logins()[0].app_name, "TSQL");
}

// Every scenario file starts and answers the version query of its server.
TEST(TdsScenarios, EachAnswersItsVersion) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"versions.json", "Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64) "},
      {"refused_db.json", "Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64) "},
      {"direct_e2e.json", "Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64) "},
      {"sql2000.json", "Microsoft SQL Server  2000 - 8.00.2039 "},
      {"sql7.json", "Microsoft SQL Server  7.00 - 7.00.1063 "},
      {"azure.json", "Microsoft SQL Azure (RTM) - 12.0.2000.8 "},
  };
  for (const auto& [scenario, version] : cases) {
    SCOPED_TRACE(scenario);
    // A new server for each scenario; it stops at the end of the round, after the session declared
    // below it has disconnected.
    tds_server server(scenario);
    ASSERT_TRUE(server.running()) << server.failure();
    odbc_session session;
    ASSERT_TRUE(session.connect(server.freetds_connection_string("u", "p"))) << session.connect_error().message;
    ASSERT_TRUE(SQL_SUCCEEDED(session.exec("SELECT @@VERSION"))) << session.error().message;
    ASSERT_EQ(SQLFetch(session.stmt()), SQL_SUCCESS);
    // Only the beginning is compared, as the version text may go on after it.
    EXPECT_EQ(session.text8(1).substr(0, version.size()), version);
  }
}

// The older servers' first list query fails; the second one answers.
TEST(TdsScenarios, OldServersAnswerTheSecondListQuery) {
  tds_server server("sql2000.json");
  ASSERT_TRUE(server.running()) << server.failure();
  odbc_session session;
  ASSERT_TRUE(session.connect(server.freetds_connection_string("u", "p"))) << session.connect_error().message;
  // These servers do not know the sys schema, so the query fails with 208 and a client has to fall
  // back to the dbo name.
  EXPECT_EQ(session.exec("SELECT name from master.sys.sysdatabases ORDER BY name"), SQL_ERROR);
  EXPECT_EQ(session.error().native, 208);
  // The same session goes on after the error, as a client falling back would.
  ASSERT_TRUE(SQL_SUCCEEDED(session.exec("SELECT name from master.dbo.sysdatabases ORDER BY name")));
  std::vector<std::string> names;
  while (SQLFetch(session.stmt()) == SQL_SUCCESS) names.push_back(session.text8(1));
  EXPECT_EQ(names, (std::vector<std::string>{"db", "master", "model", "msdb", "pubs", "tempdb"}));
}

// Beyond eight open connections the server closes a new one at once.
TEST_F(TdsServerTest, ANinthConnectionIsClosed) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server_.port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Plain sockets are used so that each connection stays open without sending a login.
  std::vector<int> sockets;
  for (int i = 0; i < 9; ++i) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Even the ninth connect succeeds; the refusal shows only afterwards, as an end of the stream.
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    sockets.push_back(fd);
  }
  // The first eight wait for their PRELOGIN; the ninth reads its end.
  pollfd last{sockets.back(), POLLIN, 0};
  // Waits up to ten seconds for the close. read then gives 0, the end of the stream, and not a
  // byte of data.
  ASSERT_EQ(poll(&last, 1, 10000), 1);
  char c;
  EXPECT_EQ(read(sockets.back(), &c, 1), 0);
  pollfd first{sockets.front(), POLLIN, 0};
  // With a limit of 0, poll looks only once. No event means that the first connection got neither
  // data nor a close.
  EXPECT_EQ(poll(&first, 1, 0), 0);
  for (int fd : sockets) close(fd);
}

TEST(TdsServerStart, AMissingScenarioIsReported) {
  tds_server server("no-such-scenario.json");
  EXPECT_FALSE(server.running());
  // The scenario name comes from the server's error output, which the constructor adds to the
  // failure text.
  EXPECT_NE(server.failure().find("no-such-scenario.json"), std::string::npos) << server.failure();
}

}  // namespace
